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
  s.camTimer -= s.step;
  if (s.camTimer <= 0) {
    if ((s.camMode & kTurnMask) != 0) {
      s.camMode = 0;
      s.camTimer = s.camInterval * s.Rnd() + s.camInterval / 2;
    } else {
      // The moving period is drawn in single precision; the mode from two further draws.
      s.camTimer = 100.0f * s.Rnd() + 45.0f;
      const float u1 = s.Rnd();
      const float u2 = s.Rnd();
      s.camMode = static_cast<std::int16_t>(4 * static_cast<int>(std::floor(3.0f * u1)) +
                                            static_cast<int>(std::floor(2.0f * u2)) + 1);
    }
  }

  // % truncates toward zero, so turning down from 0 runs through negative angles and wraps
  // to 0 at -360.
  if ((s.camMode & kTurnMask) == kTurnUp) {
    s.camYaw = static_cast<std::int16_t>(Add16(s.camYaw, s.step) % 360);
  } else if ((s.camMode & kTurnMask) == kTurnDown) {
    s.camYaw = static_cast<std::int16_t>(Sub16(s.camYaw, s.step) % 360);
  }

  // The zoom is per frame, not per tick.
  if ((s.camMode & kZoomMask) == kZoomOut) {
    s.camDist += kZoomPerFrame;
    if (s.camDist > kFarthest) s.camDist = kFarthest;
  } else if ((s.camMode & kZoomMask) == kZoomIn) {
    s.camDist -= kZoomPerFrame;
    if (s.camDist < kNearest) s.camDist = kNearest;
  }

  const double a = s.camYaw * (kPiShort / 180);
  s.camSin = std::sin(a);
  s.camCos = std::cos(a);
  s.camX = s.camDist * s.camSin;
  s.camZ = s.camDist * s.camCos;
}

}  // namespace lv
