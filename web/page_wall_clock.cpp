/*
 * Splits the browser's milliseconds since 1970 into local calendar fields.
 */
#include "web/page_wall_clock.h"

#include <emscripten/html5.h>

#include <cmath>
#include <ctime>

namespace lv {

LocalTime PageWallClock::Now() {
  return At(static_cast<long long>(std::floor(emscripten_date_now())));
}

LocalTime PageWallClock::At(long long instantMs) const {
  // Keeps the remainder in 0..999 before 1970 too: -1 gives 999 ms and second -1, where a plain %
  // would give -1.
  const long long ms = ((instantMs % 1000) + 1000) % 1000;
  const auto seconds = static_cast<std::time_t>((instantMs - ms) / 1000);
  std::tm local{};
  localtime_r(&seconds, &local);
  return LocalTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,        local.tm_hour,
                   local.tm_min,         local.tm_sec,     static_cast<int>(ms), instantMs};
}

}  // namespace lv
