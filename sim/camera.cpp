#include <cmath>

#include "base/numbers.h"
#include "sim/frame_steps.h"

namespace lv {

namespace {
constexpr std::int16_t kTurnMask = 3, kTurnDown = 1, kTurnUp = 2;
constexpr std::int16_t kZoomMask = 12, kZoomOut = 4, kZoomIn = 8;
constexpr double kZoomPerFrame = 20, kNearest = 2000, kFarthest = 6000;
}  // namespace

void CameraStep(Scene& s) {
  s.CamTimer -= s.Step;
  if (s.CamTimer <= 0) {
    if ((s.CamMode & kTurnMask) != 0) {
      s.CamMode = 0;
      s.CamTimer = s.CamInterval * s.Rnd() + s.CamInterval / 2;
    } else {
      // The moving period is drawn in single precision; the mode from two further draws.
      s.CamTimer = 100.0f * s.Rnd() + 45.0f;
      const float u1 = s.Rnd();
      const float u2 = s.Rnd();
      s.CamMode = static_cast<std::int16_t>(4 * static_cast<int>(std::floor(3.0f * u1)) +
                                            static_cast<int>(std::floor(2.0f * u2)) + 1);
    }
  }

  // % truncates toward zero, so turning down from 0 runs through negative angles and wraps
  // to 0 at -360.
  if ((s.CamMode & kTurnMask) == kTurnUp) {
    s.CamYaw = static_cast<std::int16_t>(Add16(s.CamYaw, s.Step) % 360);
  } else if ((s.CamMode & kTurnMask) == kTurnDown) {
    s.CamYaw = static_cast<std::int16_t>(Sub16(s.CamYaw, s.Step) % 360);
  }

  // The zoom is per frame, not per tick.
  if ((s.CamMode & kZoomMask) == kZoomOut) {
    s.CamDist += kZoomPerFrame;
    if (s.CamDist > kFarthest) s.CamDist = kFarthest;
  } else if ((s.CamMode & kZoomMask) == kZoomIn) {
    s.CamDist -= kZoomPerFrame;
    if (s.CamDist < kNearest) s.CamDist = kNearest;
  }

  const double a = s.CamYaw * (kPiShort / 180);
  s.CamSin = std::sin(a);
  s.CamCos = std::cos(a);
  s.CamX = s.CamDist * s.CamSin;
  s.CamZ = s.CamDist * s.CamCos;
}

}  // namespace lv
