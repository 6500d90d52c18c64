#include "sim/countdown_schedule.h"

#include <tuple>

#include "settings/time_of_day.h"
#include "sim/civil_time.h"

namespace lv {

namespace {

constexpr long long kDayMs = 24LL * 60 * 60 * 1000;
// Longer than any jump of a clock that summer time ends (an hour; two, once, in history).
constexpr long long kLongestJumpBackMs = 3LL * 60 * 60 * 1000;

long long MsOfDay(const LocalTime& t) {
  return ((t.hour * 60LL + t.minute) * 60 + t.second) * 1000 + t.millisecond;
}

// How far the zone's clock is ahead of UTC at that time's instant.
long long Offset(const LocalTime& t) { return CivilMs(t) - t.instantMs; }

long long DayOf(const LocalTime& t) { return (CivilMs(t) - MsOfDay(t)) / kDayMs; }

class Crossings {
 public:
  Crossings(const CountdownTarget& target, const WallClock& zone)
      : targetMs_((target.hour * 60LL + target.minute) * 60 * 1000), zone_(zone) {}

  // The instant in (from, to] at which the target is reached, if it is: the clock keeps one
  // offset there but for at most one jump (the window is far shorter than the time between
  // two), found by halving.
  std::optional<LocalTime> In(long long from, long long to) const {
    const LocalTime first = zone_.At(from), last = zone_.At(to);
    if (Offset(first) == Offset(last)) return Steady(first, to);
    long long before = from, after = to;  // the jump lies in (before, after]
    while (after - before > 1) {
      const long long middle = before + (after - before) / 2;
      (Offset(zone_.At(middle)) == Offset(first) ? before : after) = middle;
    }
    if (auto t = Steady(first, before)) return t;
    const LocalTime justBefore = zone_.At(before), jumped = zone_.At(after);
    if (ShownAt(justBefore) < Target(jumped) && Target(jumped) <= ShownAt(jumped))
      return First(jumped);
    return Steady(jumped, to);
  }

 private:
  using Shown = std::tuple<long long, long long>;  // the local date's day number, time of day
  static Shown ShownAt(const LocalTime& t) { return {DayOf(t), MsOfDay(t)}; }
  Shown Target(const LocalTime& t) const { return {DayOf(t), targetMs_}; }

  // Where the clock runs on at one offset from `start` to `to`: the time of day passes the
  // target once a day.
  std::optional<LocalTime> Steady(const LocalTime& start, long long to) const {
    const long long toGo = ((targetMs_ - MsOfDay(start)) % kDayMs + kDayMs) % kDayMs;
    if (toGo == 0 || start.instantMs + toGo > to) return std::nullopt;
    return First(zone_.At(start.instantMs + toGo));
  }

  // The crossing at t, unless the clock showed that date and time already: after a jump back
  // (summer time ending) it shows them a second time, the jump's length later.
  std::optional<LocalTime> First(const LocalTime& t) const {
    const long long back = Offset(zone_.At(t.instantMs - kLongestJumpBackMs)) - Offset(t);
    if (back > 0) {
      const LocalTime earlier = zone_.At(t.instantMs - back);
      if (Offset(earlier) == Offset(t) + back && DayOf(earlier) == DayOf(t)) return std::nullopt;
    }
    return t;
  }

  long long targetMs_;
  const WallClock& zone_;
};

bool IsNewYearsDay(const LocalTime& t) { return t.month == 1 && t.day == 1; }

}  // namespace

std::optional<CountdownTarget> ParseCountdownTarget(std::string_view text) {
  const auto time = ParseTimeOfDay(text);
  if (!time) return std::nullopt;
  return CountdownTarget{time->hour, time->minute};
}

CountdownMoment CountdownAt(const CountdownTarget& target, const LocalTime& now,
                            const WallClock& zone) {
  constexpr long long kCountdownMs = kCountdownSeconds * 1000LL;
  constexpr long long kFinaleMs = kFinaleSeconds * 1000LL;
  const Crossings crossings(target, zone);
  // New Year's midnight counts on 31 December and celebrates on 1 January.
  const auto counts = [&](const LocalTime& reached) {
    return !target.IsNewYear() || IsNewYearsDay(reached);
  };
  CountdownMoment moment;
  if (const auto ahead = crossings.In(now.instantMs, now.instantMs + kCountdownMs);
      ahead && counts(*ahead)) {
    moment.phase = CountdownPhase::kCounting;
    moment.secondsLeft = static_cast<int>((ahead->instantMs - now.instantMs + 999) / 1000);
  } else if (const auto since = crossings.In(now.instantMs - kFinaleMs, now.instantMs);
             since && counts(*since)) {
    moment.phase = CountdownPhase::kFinale;
    moment.newYear = target.IsNewYear();
    moment.year = since->year;
  }
  return moment;
}

}  // namespace lv
