/*
 * Turns the system clock, or a given instant in milliseconds since the epoch, into local calendar
 * fields; Now goes through At.
 */
#include "os/local_wall_clock.h"

#include <ctime>

namespace lv {

LocalTime LocalWallClock::Now() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return At(static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000);
}

LocalTime LocalWallClock::At(long long instantMs) const {
  // Never negative, even before 1970: -1 gives ms 999 and seconds (-1 - 999) / 1000 = -1.
  const long long ms = ((instantMs % 1000) + 1000) % 1000;
  const time_t seconds = static_cast<time_t>((instantMs - ms) / 1000);
  tm local{};
  localtime_r(&seconds, &local);
  return LocalTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,        local.tm_hour,
                   local.tm_min,         local.tm_sec,     static_cast<int>(ms), instantMs};
}

}  // namespace lv
