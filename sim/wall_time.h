// What a scene takes from the wall clock (interfaces/wall_clock.h) each frame Main reads it:
// the time, and the countdown's moment when the scene has a countdown chosen.
#pragma once

#include "interfaces/wall_clock.h"

namespace lv {

struct Scene;

void FollowWallTime(Scene& s, const LocalTime& now, const WallClock& zone);

}  // namespace lv
