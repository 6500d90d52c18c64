#include "render/projection.h"

#include <algorithm>
#include <cmath>

#include "base/numbers.h"

namespace lv {

std::optional<ScreenPoint> ProjectPoint(const Scene& s, const Particle& p) {
  const double px = p.x + s.camX;
  const double pz = p.z + s.camZ;
  const double u = s.camCos * px - s.camSin * pz;
  const double d = s.camSin * px + s.camCos * pz + 50;
  if (d < kNearDepth) return std::nullopt;
  const double w = s.screenWidth;
  return ScreenPoint{d, w * u / d + w / 2, w * p.y / d + w / 2, w * KindSizeOf(s, p.kind) / d};
}

TailDirection TailOf(const Scene& s, const Particle& p) {
  const double a = s.camCos * p.vx - s.camSin * p.vz;
  // A fixed depth rather than the particle's own, so the stretch does not grow with distance.
  const double e = s.camSin * p.vx + s.camCos * p.vz + 2000;
  double stretch = 1;
  // Motion straight at the reference depth has no defined stretch: draw it unstretched.
  if (e != 0) {
    const double ax = a / e;
    const double ay = p.vy / e;
    stretch = std::max(50 * std::sqrt(ax * ax + ay * ay), 1.0);
  }
  const std::int16_t angle = static_cast<std::int16_t>(Add16(MotionAngle(a, p.vy), 270) % 360);
  return TailDirection{stretch, s.cosTable[angle], s.sinTable[angle]};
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
