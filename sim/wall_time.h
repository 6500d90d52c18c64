// The local wall-clock time, for the choices that follow the user's clock (the countdown, the
// clock in the corner), apart from the tick count that paces the show. A WallClock gives it
// (os/local_wall_clock.h reads the system's; tests script their own); when one is chosen, Main
// reads it once a frame and every scene follows it, so a clock set forwards or backwards is
// simply read anew at the next frame.
#pragma once

namespace lv {

struct Scene;

// The local time as the calendar and the clock on the wall show it; month 1..12, day 1..31,
// hour 0..23, minute 0..59, second 0..60 (a leap second), millisecond 0..999.
struct LocalTime {
  int year = 0, month = 1, day = 1, hour = 0, minute = 0, second = 0, millisecond = 0;
};

class WallClock {
 public:
  virtual ~WallClock() = default;
  virtual LocalTime Now() = 0;
};

// What the scene takes from the wall clock this frame: the time, and the countdown's moment
// when the scene has a countdown chosen.
void FollowWallTime(Scene& s, const LocalTime& now);

}  // namespace lv
