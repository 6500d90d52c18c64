/*
 * Turns a local time into a count of milliseconds and back, so that moving the clock on is one
 * addition and the calendar takes care of midnights, month ends and leap days. The constructor
 * fixes the start instant and the start tick together, and Now adds the ticks passed since.
 * ParseWallTime checks the text's length and separators, then each field's range, then the date.
 */
#include "tools/common/simulated_wall_clock.h"

#include <charconv>
#include <system_error>

namespace lv::tools {

namespace {

using std::chrono::milliseconds;
using Instant = std::chrono::sys_time<milliseconds>;

std::chrono::year_month_day Date(const LocalTime& t) {
  return std::chrono::year{t.year} / std::chrono::month{static_cast<unsigned>(t.month)} /
         std::chrono::day{static_cast<unsigned>(t.day)};
}

// The date must exist: a day past the month's end would roll over, 31 April into 1 May.
Instant InstantOf(const LocalTime& t) {
  return std::chrono::sys_days{Date(t)} + std::chrono::hours{t.hour} +
         std::chrono::minutes{t.minute} + std::chrono::seconds{t.second} +
         milliseconds{t.millisecond};
}

LocalTime LocalTimeOf(Instant instant) {
  // Rounds down before 1970 too, so the time of day left over is never negative.
  const auto day = std::chrono::floor<std::chrono::days>(instant);
  const std::chrono::year_month_day date{day};
  const std::chrono::hh_mm_ss time{instant - day};
  return LocalTime{static_cast<int>(date.year()),
                   static_cast<int>(static_cast<unsigned>(date.month())),
                   static_cast<int>(static_cast<unsigned>(date.day())),
                   static_cast<int>(time.hours().count()),
                   static_cast<int>(time.minutes().count()),
                   static_cast<int>(time.seconds().count()),
                   static_cast<int>(time.subseconds().count())};
}

// The `digits` digits of text at `at`, when they are digits and the number is least..most.
std::optional<int> Field(std::string_view text, std::size_t at, std::size_t digits, int least,
                         int most) {
  if (at + digits > text.size()) return std::nullopt;
  const char* first = text.data() + at;
  int value = 0;
  const auto [end, error] = std::from_chars(first, first + digits, value);
  // from_chars stops at the first character that is no digit: "1x" gives 1 with end one short.
  if (error != std::errc() || end != first + digits || value < least || value > most)
    return std::nullopt;
  return value;
}

}  // namespace

// ticks is kept by reference and must outlive this clock.
SimulatedWallClock::SimulatedWallClock(const LocalTime& start, Clock& ticks)
    : start_(InstantOf(start)), ticks_(ticks), startTick_(ticks.TickCount()) {}

// With a start tick of 4294967290, a tick count of 4 makes 10 ms passed.
LocalTime SimulatedWallClock::Now() {
  // Unsigned difference: the tick count may wrap.
  const std::uint32_t passed = ticks_.TickCount() - startTick_;
  return LocalTimeOf(start_ + milliseconds{passed});
}

std::optional<LocalTime> ParseWallTime(std::string_view text) {
  constexpr std::string_view kShape = "YYYY-MM-DDTHH:MM:SS";
  if (text.size() != kShape.size()) return std::nullopt;
  // Only the separators are compared here; the digit places are left to Field.
  for (std::size_t i = 0; i < kShape.size(); ++i) {
    const bool separator = kShape[i] == '-' || kShape[i] == 'T' || kShape[i] == ':';
    if (separator && text[i] != kShape[i]) return std::nullopt;
  }
  const auto year = Field(text, 0, 4, 1, 9999), month = Field(text, 5, 2, 1, 12),
             day = Field(text, 8, 2, 1, 31), hour = Field(text, 11, 2, 0, 23),
             minute = Field(text, 14, 2, 0, 59), second = Field(text, 17, 2, 0, 59);
  if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
  const LocalTime time{*year, *month, *day, *hour, *minute, *second, 0};
  if (!Date(time).ok()) return std::nullopt;  // 31 April, 29 February of a common year
  return time;
}

}  // namespace lv::tools
