#include "render/projection.h"

#include <algorithm>
#include <cmath>

#include "base/numbers.h"

namespace lv {

std::optional<ScreenPoint> ProjectPoint(const Scene& s, const Particle& p) {
  const double px = p.x + s.CamX;
  const double pz = p.z + s.CamZ;
  const double u = s.CamCos * px - s.CamSin * pz;
  const double d = s.CamSin * px + s.CamCos * pz + 50;
  if (d < kNearDepth) return std::nullopt;
  const double w = s.ScreenWidth;
  return ScreenPoint{d, w * u / d + w / 2, w * p.y / d + w / 2, w * KindSizeOf(s, p.kind) / d};
}

TailDirection TailOf(const Scene& s, const Particle& p) {
  const double a = s.CamCos * p.vx - s.CamSin * p.vz;
  // A fixed depth rather than the particle's own, so the stretch does not grow with distance.
  const double e = s.CamSin * p.vx + s.CamCos * p.vz + 2000;
  double L = 1;
  // Motion straight at the reference depth has no defined stretch: draw it unstretched.
  if (e != 0) {
    const double ax = a / e;
    const double ay = p.vy / e;
    L = std::max(50 * std::sqrt(ax * ax + ay * ay), 1.0);
  }
  const std::int16_t A = static_cast<std::int16_t>(Add16(MotionAngle(a, p.vy), 270) % 360);
  return TailDirection{L, s.CosTable[A], s.SinTable[A]};
}

std::int16_t MotionAngle(double x, double y) {
  double angle;
  if (x == 0) {
    angle = y > 0 ? kHalfPiShort : -kHalfPiShort;
  } else if (x > 0) {
    angle = std::atan(y / x);
  } else {
    angle = std::atan((-y) / (-x)) + kPiShort;
  }
  if (angle < -kPiShort) angle += kTwoPiShort;
  if (angle > kPiShort) angle -= kTwoPiShort;
  return R16(std::floor(angle * 180 / kPiShort));
}

}  // namespace lv
