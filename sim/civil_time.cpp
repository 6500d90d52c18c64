/*
 * Converts between calendar fields and a millisecond count with std::chrono, meeting at whole
 * days: one direction adds the time of day to a day number, the other splits the count into day
 * and remainder.
 */
#include "sim/civil_time.h"

#include <chrono>

namespace lv {

namespace {

using std::chrono::milliseconds;

}  // namespace

long long CivilMs(const LocalTime& time) {
  const std::chrono::sys_days date{std::chrono::year{time.year} /
                                   std::chrono::month{static_cast<unsigned>(time.month)} /
                                   std::chrono::day{static_cast<unsigned>(time.day)}};
  // Plain addition without range checks, so hour 24 lands on the next day's midnight.
  const auto at = date + std::chrono::hours{time.hour} + std::chrono::minutes{time.minute} +
                  std::chrono::seconds{time.second} + milliseconds{time.millisecond};
  return std::chrono::duration_cast<milliseconds>(at.time_since_epoch()).count();
}

LocalTime UtcTimeAt(long long instantMs) {
  const std::chrono::sys_time<milliseconds> instant{milliseconds{instantMs}};
  // Rounds down, not toward zero, so the remainder below is never negative: -1 ms becomes 31
  // December 1969, 23:59:59.999.
  const auto day = std::chrono::floor<std::chrono::days>(instant);
  const std::chrono::year_month_day date{day};
  const std::chrono::hh_mm_ss time{instant - day};
  return LocalTime{static_cast<int>(date.year()),
                   static_cast<int>(static_cast<unsigned>(date.month())),
                   static_cast<int>(static_cast<unsigned>(date.day())),
                   static_cast<int>(time.hours().count()),
                   static_cast<int>(time.minutes().count()),
                   static_cast<int>(time.seconds().count()),
                   static_cast<int>(time.subseconds().count()),
                   instantMs};
}

}  // namespace lv
