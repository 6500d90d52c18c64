// When the countdown (--countdown [HH:MM]) counts, and when its finale runs, for a local time.
// The target is a time of day, reached on a date at the first instant the local clock shows
// that date and that time or later: the last 60 real seconds before it count down, the 60
// seconds from it on are the finale. On a day the clock jumps, that is the instant of the jump
// when the jump skips the target (a countdown to 02:30 or 03:00 when 02:00 becomes 03:00), and
// a time the clock shows twice (02:30 when 03:00 becomes 02:00) is reached the first time only.
// Midnight is New Year's: it counts only into 1 January, so on any other night nothing
// happens; any other time counts every day. Depends on the time alone, never on what came
// before: a saver started inside the last minute, or a clock that jumped, gets the moment of
// its new time.
#pragma once

#include <optional>
#include <string_view>

#include "interfaces/wall_clock.h"

namespace lv {

struct CountdownTarget {
  int hour = 0, minute = 0;
  bool IsNewYear() const { return hour == 0 && minute == 0; }
};

// "HH:MM" (or "H:MM"), 00:00..23:59 (settings/time_of_day.h); nothing for any other text.
std::optional<CountdownTarget> ParseCountdownTarget(std::string_view text);

enum class CountdownPhase { kNone, kCounting, kFinale };

struct CountdownMoment {
  CountdownPhase phase = CountdownPhase::kNone;
  int secondsLeft = 0;   // kCounting: 60 .. 1, the whole seconds still to go, rounded up
  bool newYear = false;  // kFinale: the target was New Year's midnight
  int year = 0;          // kFinale of New Year: the year that has begun
};

inline constexpr int kCountdownSeconds = 60;
inline constexpr int kFinaleSeconds = 60;

// `zone` gives the local time of the instants around `now` (interfaces/wall_clock.h).
CountdownMoment CountdownAt(const CountdownTarget& target, const LocalTime& now,
                            const WallClock& zone);

}  // namespace lv
