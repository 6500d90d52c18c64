// The countdown to a time of day: when it counts and when its finale runs, for a table of local
// times; the finale's launches and bursts; and Main following a wall clock that jumps.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "running_saver.h"
#include "sim/countdown_schedule.h"
#include "sim/wall_time.h"

namespace lv {
namespace {

// A target of midnight stands for New Year alone: the same times in June give no countdown. Its
// counting minute lies in the old year and its finale in the new one.
constexpr CountdownTarget kMidnight{0, 0};
// Other times of day count on any date, as the June rows show.
constexpr CountdownTarget kHalfPastSix{18, 30};
// The finale of this target ends exactly as the date changes, so its last row falls on the next
// day.
constexpr CountdownTarget kOneMinuteToMidnight{23, 59};

struct MomentCase {
  const char* name;
  CountdownTarget target;
  LocalTime now;
  CountdownPhase phase;
  // The default suits the rows outside the counting phase, which expect zero seconds left.
  int secondsLeft = 0;
  bool newYear = false;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// MomentCase. Failures then show the row's name instead of its raw bytes.
void PrintTo(const MomentCase& c, std::ostream* os) { *os << c.name; }

class Moment : public testing::TestWithParam<MomentCase> {};

TEST_P(Moment, CountsInTheLastMinuteAndCelebratesTheNext) {
  const MomentCase& c = GetParam();
  const CountdownMoment m = CountdownAt(c.target, c.now);
  EXPECT_EQ(m.phase, c.phase);
  EXPECT_EQ(m.secondsLeft, c.secondsLeft);
  EXPECT_EQ(m.newYear, c.newYear);
  // The year is compared only at New Year, where it is the year just begun: 2027 for the rows on 1
  // January.
  if (c.newYear) {
    EXPECT_EQ(m.year, c.now.year);
  }
}

using P = CountdownPhase;
// Both windows include their start and exclude their end: counting begins at 23:59:00.000, the
// finale at 00:00:00.000, and 00:01:00.000 is already outside. The seconds left are 60 less the
// clock's seconds with milliseconds ignored, so 23:59:50.500 still gives 10 and the count ends at
// 1, not 0. The row names become test names, so they must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Times, Moment,
    testing::Values(
        MomentCase{"EveAt235850", kMidnight, {2026, 12, 31, 23, 58, 59, 999}, P::kNone},
        MomentCase{"EveAt235900", kMidnight, {2026, 12, 31, 23, 59, 0, 0}, P::kCounting, 60},
        MomentCase{"EveAt235950", kMidnight, {2026, 12, 31, 23, 59, 50, 0}, P::kCounting, 10},
        MomentCase{"EveAt2359505", kMidnight, {2026, 12, 31, 23, 59, 50, 500}, P::kCounting, 10},
        MomentCase{"EveAt235959", kMidnight, {2026, 12, 31, 23, 59, 59, 0}, P::kCounting, 1},
        MomentCase{"EveAt2359599", kMidnight, {2026, 12, 31, 23, 59, 59, 999}, P::kCounting, 1},
        MomentCase{"NewYearAt000000", kMidnight, {2027, 1, 1, 0, 0, 0, 0}, P::kFinale, 0, true},
        MomentCase{"NewYearAt000030", kMidnight, {2027, 1, 1, 0, 0, 30, 0}, P::kFinale, 0, true},
        MomentCase{"NewYearAt0000599", kMidnight, {2027, 1, 1, 0, 0, 59, 999}, P::kFinale, 0, true},
        MomentCase{"NewYearAt000100", kMidnight, {2027, 1, 1, 0, 1, 0, 0}, P::kNone},
        MomentCase{"EveAtNoon", kMidnight, {2026, 12, 31, 12, 0, 0, 0}, P::kNone},
        MomentCase{"JuneNightAt235950", kMidnight, {2026, 6, 5, 23, 59, 50, 0}, P::kNone},
        MomentCase{"JuneNightAt000030", kMidnight, {2026, 6, 6, 0, 0, 30, 0}, P::kNone},
        MomentCase{"EveningAt182930", kHalfPastSix, {2026, 6, 5, 18, 29, 30, 0}, P::kCounting, 30},
        MomentCase{"EveningAt183010", kHalfPastSix, {2026, 6, 5, 18, 30, 10, 0}, P::kFinale},
        MomentCase{"EveningAt183100", kHalfPastSix, {2026, 6, 5, 18, 31, 0, 0}, P::kNone},
        MomentCase{"EveningAtNoon", kHalfPastSix, {2026, 6, 5, 12, 0, 0, 0}, P::kNone},
        MomentCase{"CountToAMinuteToMidnight",
                   kOneMinuteToMidnight,
                   {2026, 6, 5, 23, 58, 1, 0},
                   P::kCounting,
                   59},
        MomentCase{
            "FinaleToMidnight", kOneMinuteToMidnight, {2026, 6, 5, 23, 59, 59, 999}, P::kFinale},
        MomentCase{
            "FinaleOverAtMidnight", kOneMinuteToMidnight, {2026, 6, 6, 0, 0, 0, 0}, P::kNone}),
    [](const testing::TestParamInfo<MomentCase>& row) { return std::string(row.param.name); });

struct TargetText {
  const char* text;
  std::optional<CountdownTarget> target;
};

TEST(CountdownTarget, ReadsHoursAndMinutesOfTheDay) {
  // Hours take one or two digits, minutes exactly two, and the whole text must match: 7:05 is
  // read, while 12:3 and a trailing space are refused.
  const TargetText cases[] = {
      {"00:00", CountdownTarget{0, 0}},
      {"7:05", CountdownTarget{7, 5}},
      {"23:59", CountdownTarget{23, 59}},
      {"24:00", std::nullopt},
      {"12:60", std::nullopt},
      {"-1:00", std::nullopt},
      {"1230", std::nullopt},
      {"12:3", std::nullopt},
      {"", std::nullopt},
      {"12:30 ", std::nullopt},
      {"123:00", std::nullopt},
  };
  for (const TargetText& c : cases) {
    SCOPED_TRACE(c.text);
    const auto target = ParseCountdownTarget(c.text);
    // This has to be an ASSERT: it stops the test before c.target is dereferenced below when only
    // one of the two holds a value.
    ASSERT_EQ(target.has_value(), c.target.has_value());
    if (target) {
      EXPECT_EQ(target->hour, c.target->hour);
      EXPECT_EQ(target->minute, c.target->minute);
    }
  }
}

// A minute of finale at Step 1: a shell every six ticks (the gap of the shells setting's many
// end) whatever the setting, and the eight patterns in turn.
TEST(Finale, LaunchesAtTheFastestRateAndShowsEveryPatternInTurn) {
  test::Saver finale(12, {{"O1", "60"}}, SceneChoices{&StandardPalette(), kMidnight});
  // The same seed and setting without a countdown, as the yardstick for the ordinary launch rate.
  test::Saver normal(12, {{"O1", "60"}});
  // The time is given once and no wall clock is attached, so the scene stays in its finale for all
  // 2000 frames.
  FollowWallTime(*finale.scene, {2027, 1, 1, 0, 0, 5, 0});
  ASSERT_EQ(finale.scene->countdown.phase, CountdownPhase::kFinale);
  for (int frame = 0; frame < 2000; ++frame) {
    finale.Frame(1);
    normal.Frame(1);
  }
  const SceneStats& f = finale.scene->stats;
  EXPECT_NEAR(static_cast<double>(f.launches), 2000 / 6.0, 12);
  // The integer division gives 33, the number of launches if every gap were as short as 60 ticks.
  EXPECT_LT(normal.scene->stats.launches, 2000 / 60);
  std::int64_t least = f.bursts[0], most = f.bursts[0];
  for (const std::int64_t n : f.bursts) least = std::min(least, n), most = std::max(most, n);
  // About 333 launches over eight patterns make some 41 bursts each; the lower bound leaves room
  // for shells still climbing at the end.
  EXPECT_GE(least, 30);
  EXPECT_LE(most - least, 1) << "in turn, each pattern at most one burst ahead of another";
}

// Main reads the wall clock at every frame: the moment follows the clock set back to noon and
// forwards into the finale, and a scene without a countdown only takes the time.
TEST(Countdown, MainFollowsAWallClockThatJumps) {
  test::Saver saver(3, {}, SceneChoices{&StandardPalette(), kMidnight});
  test::FakeWallClock wall;
  saver.main.FollowWallClock(wall);
  // The steps go forwards and backwards on purpose: each phase must follow from the present time
  // alone, with nothing remembered from the frame before.
  const struct {
    LocalTime now;
    CountdownPhase phase;
    int secondsLeft;
  } steps[] = {
      {{2026, 12, 31, 23, 59, 50, 0}, P::kCounting, 10},
      {{2026, 12, 31, 12, 0, 0, 0}, P::kNone, 0},
      {{2027, 1, 1, 0, 0, 10, 0}, P::kFinale, 0},
      {{2026, 12, 31, 23, 59, 59, 0}, P::kCounting, 1},
  };
  for (const auto& step : steps) {
    // The clock is changed after it was handed to Main, so this works only while Main reads this
    // very object at each frame.
    wall.now = step.now;
    saver.main.Frame();
    EXPECT_EQ(saver.scene->countdown.phase, step.phase);
    EXPECT_EQ(saver.scene->countdown.secondsLeft, step.secondsLeft);
    // The time is stored even in the step at noon, where no countdown runs; the check also guards
    // the dereference that follows.
    ASSERT_TRUE(saver.scene->wallTime);
    EXPECT_EQ(saver.scene->wallTime->hour, step.now.hour);
  }
}

// The target is the same as above, so the missing clock alone keeps the time empty and the phase
// at none.
TEST(Countdown, WithoutAWallClockMainReadsNoTime) {
  test::Saver saver(3, {}, SceneChoices{&StandardPalette(), kMidnight});
  saver.main.Frame();
  EXPECT_FALSE(saver.scene->wallTime);
  EXPECT_EQ(saver.scene->countdown.phase, P::kNone);
}

}  // namespace
}  // namespace lv
