/*
 * Carries one wall-clock reading into a scene's state.
 */
#include "sim/wall_time.h"

#include "sim/scene.h"

namespace lv {

void FollowWallTime(Scene& s, const LocalTime& now, const WallClock& zone) {
  s.wallTime = now;
  // With no target chosen, countdown keeps its previous value.
  if (s.choices.countdown) s.countdown = CountdownAt(*s.choices.countdown, now, zone);
}

}  // namespace lv
