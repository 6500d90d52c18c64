#include <algorithm>

#include "base/numbers.h"
#include "settings/setting_keys.h"
#include "sim/frame_steps.h"

namespace lv {

namespace {
constexpr double kGroundY = 2000;
// A finale launches at the shortest gap the shells setting allows, whatever it is set to.
constexpr std::int16_t kFinaleGap = Setting(kShells).min;
}  // namespace

void LaunchStep(Scene& s) {
  if (s.countdown.phase == CountdownPhase::kFinale)
    s.launchTimer = std::min(s.launchTimer, kFinaleGap);
  s.launchTimer = Sub16(s.launchTimer, s.step);
  // Below zero, not at zero: the first frame (Step 0) launches nothing.
  if (s.launchTimer >= 0) return;

  // The draws are single precision throughout, and the order of the draws is fixed:
  // colour row, next gap, x, z, vx, vy, vz, kind.
  const float row = 3.0f * s.Rnd();
  // One shell however large Step was: the surplus ticks are not taken off the new gap.
  s.launchTimer = R16(static_cast<float>(s.launchSpan) * s.Rnd() + static_cast<float>(s.launchMin));
  const float x = 2000.0f * s.Rnd() - 1000.0f;
  const float z = 2000.0f * s.Rnd() - 1000.0f;
  const float vx = 100.0f * s.Rnd() - 50.0f;
  const float vy = -800.0f - 600.0f * s.Rnd();
  const float vz = 100.0f * s.Rnd() - 50.0f;
  const float kind = 2.0f * s.Rnd() + 1.0f;

  const std::int16_t k = R16(row);  // 0..3: white, red, green, blue
  ++s.stats.launches;
  s.pool.PlaceParticle(x, kGroundY, z, vx, vy, vz, s.palette[k][0], s.palette[k][1],
                       s.palette[k][2], kind);
}

}  // namespace lv
