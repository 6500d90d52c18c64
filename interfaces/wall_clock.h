// The local wall-clock time, for the choices that follow the user's clock (the countdown, the
// clock in the corner), apart from the tick count that paces the show. os/local_wall_clock.h
// reads the system's; tests set their own. Main reads it once a frame when a choice needs it
// (sim/wall_time.h), so a clock set forwards or backwards is simply read anew. At gives the
// local time of any instant, so that a schedule in local time can tell how many real seconds
// lie before a local time on a day the clock jumps (summer time begins or ends).
#pragma once

namespace lv {

// The local time as the calendar and the clock on the wall show it; month 1..12, day 1..31,
// hour 0..23, minute 0..59, second 0..60 (a leap second), millisecond 0..999.
struct LocalTime {
  int year = 0, month = 1, day = 1, hour = 0, minute = 0, second = 0, millisecond = 0;
  long long instantMs = 0;  // the real instant: milliseconds since 1970-01-01 00:00 UTC
};

class WallClock {
 public:
  virtual ~WallClock() = default;
  virtual LocalTime Now() = 0;
  virtual LocalTime At(long long instantMs) const = 0;
};

}  // namespace lv
