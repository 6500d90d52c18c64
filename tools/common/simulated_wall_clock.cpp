/*
 * Derives a wall clock from a tick counter: the start time becomes milliseconds once, and Now adds
 * the ticks passed since construction and converts the sum back to calendar fields. The tick clock
 * is held by reference, so it must outlive this object. ParseWallTime makes a start time from
 * text, checking the separators, then each field's range, then the calendar.
 */
#include "tools/common/simulated_wall_clock.h"

#include <charconv>
#include <chrono>
#include <system_error>

#include "sim/civil_time.h"

namespace lv::tools {

namespace {

// The `digits` digits of text at `at`, when they are digits and the number is least..most.
std::optional<int> Field(std::string_view text, std::size_t at, std::size_t digits, int least,
                         int most) {
  if (at + digits > text.size()) return std::nullopt;
  const char* first = text.data() + at;
  int value = 0;
  const auto [end, error] = std::from_chars(first, first + digits, value);
  // from_chars stops at the first character that is no digit, so "7:" gives 7 with end one short
  // and is refused.
  if (error != std::errc() || end != first + digits || value < least || value > most)
    return std::nullopt;
  return value;
}

}  // namespace

SimulatedWallClock::SimulatedWallClock(const LocalTime& start, Clock& ticks)
    : start_(CivilMs(start)), ticks_(ticks), startTick_(ticks.TickCount()) {}

LocalTime SimulatedWallClock::Now() {
  // Unsigned difference: the tick count may wrap.
  const std::uint32_t passed = ticks_.TickCount() - startTick_;
  // With startTick_ 4294967290 and a count now at 4, passed is 10.
  return UtcTimeAt(start_ + passed);
}

LocalTime SimulatedWallClock::At(long long instantMs) const { return UtcTimeAt(instantMs); }

std::optional<LocalTime> ParseWallTime(std::string_view text) {
  constexpr std::string_view kShape = "YYYY-MM-DDTHH:MM:SS";
  // The exact length keeps text[i] and the fixed offsets below inside the text.
  if (text.size() != kShape.size()) return std::nullopt;
  for (std::size_t i = 0; i < kShape.size(); ++i) {
    const bool separator = kShape[i] == '-' || kShape[i] == 'T' || kShape[i] == ':';
    if (separator && text[i] != kShape[i]) return std::nullopt;
  }
  const auto year = Field(text, 0, 4, 1, 9999), month = Field(text, 5, 2, 1, 12),
             day = Field(text, 8, 2, 1, 31), hour = Field(text, 11, 2, 0, 23),
             minute = Field(text, 14, 2, 0, 59), second = Field(text, 17, 2, 0, 59);
  if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
  // The fields are dereferenced only after the test above found all six.
  const LocalTime time{*year, *month, *day, *hour, *minute, *second, 0};
  const std::chrono::year_month_day date = std::chrono::year{time.year} /
                                           std::chrono::month{static_cast<unsigned>(time.month)} /
                                           std::chrono::day{static_cast<unsigned>(time.day)};
  if (!date.ok()) return std::nullopt;  // 31 April, 29 February of a common year
  return time;
}

}  // namespace lv::tools
