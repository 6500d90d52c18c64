/*
 * Turns a local time into a countdown phase without keeping any state. Both distances, to the
 * target and since it, are taken round a 24-hour circle, so a window can cross midnight. Outside
 * both windows the default moment, kNone, is returned.
 */
#include "sim/countdown_schedule.h"

#include "settings/time_of_day.h"

namespace lv {

namespace {

constexpr long long kDayMs = 24LL * 60 * 60 * 1000;

long long MsOfDay(const LocalTime& t) {
  return ((t.hour * 60LL + t.minute) * 60 + t.second) * 1000 + t.millisecond;
}

// x mod kDayMs in 0 .. kDayMs - 1.
long long OnTheDay(long long ms) { return ((ms % kDayMs) + kDayMs) % kDayMs; }

}  // namespace

std::optional<CountdownTarget> ParseCountdownTarget(std::string_view text) {
  const auto time = ParseTimeOfDay(text);
  if (!time) return std::nullopt;
  return CountdownTarget{time->hour, time->minute};
}

CountdownMoment CountdownAt(const CountdownTarget& target, const LocalTime& now) {
  const long long targetMs = (target.hour * 60LL + target.minute) * 60 * 1000;
  // For a midnight target at 23:59:30 the difference is -86,370,000 ms, which wraps to 30,000.
  const long long toGo = OnTheDay(targetMs - MsOfDay(now));
  const long long since = OnTheDay(MsOfDay(now) - targetMs);
  // New Year's midnight counts on 31 December and celebrates on 1 January.
  const bool onEve = now.month == 12 && now.day == 31;
  const bool onNewYearsDay = now.month == 1 && now.day == 1;

  CountdownMoment moment;
  // At the target itself toGo is 0, so that instant belongs to the finale.
  if (toGo > 0 && toGo <= kCountdownSeconds * 1000LL && (!target.IsNewYear() || onEve)) {
    moment.phase = CountdownPhase::kCounting;
    // 29,500 ms to go shows 30, and the last millisecond still shows 1.
    moment.secondsLeft = static_cast<int>((toGo + 999) / 1000);
  } else if (since < kFinaleSeconds * 1000LL && (!target.IsNewYear() || onNewYearsDay)) {
    moment.phase = CountdownPhase::kFinale;
    moment.newYear = target.IsNewYear();
    // A New Year finale runs only on 1 January, so the clock's year is already the new one.
    moment.year = now.year;
  }
  return moment;
}

}  // namespace lv
