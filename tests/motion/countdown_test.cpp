// The countdown to a time of day: when it counts and when its finale runs, for a table of local
// times; the finale's launches and bursts; and Main following a wall clock that jumps.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "running_saver.h"
#include "sim/civil_time.h"
#include "sim/countdown_schedule.h"
#include "sim/wall_time.h"
#include "support/fakes.h"

namespace lv {
namespace {

// Checks the countdown at three levels. Tables of local times go straight to CountdownAt, first in
// plain UTC and then in a zone whose clock jumps, and each row states the phase and seconds left
// it expects. A text table checks ParseCountdownTarget. The last tests run whole savers: one takes
// the finale from a single FollowWallTime call and counts launches and bursts, the others let Main
// read a fake clock at each frame, or have none. The targets below are shared by the tables and
// the saver tests.
constexpr CountdownTarget kMidnight{0, 0};
constexpr CountdownTarget kHalfPastSix{18, 30};
// The finale of this target fills the last minute of the day, so its end falls exactly on the
// change of date.
constexpr CountdownTarget kOneMinuteToMidnight{23, 59};

// One row: a target, a local time and the moment expected there. The defaults fit kNone and an
// ordinary finale, so only counting rows give secondsLeft and only the turn of the year sets
// newYear.
struct MomentCase {
  const char* name;
  CountdownTarget target;
  LocalTime now;
  CountdownPhase phase;
  int secondsLeft = 0;
  bool newYear = false;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// MomentCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const MomentCase& c, std::ostream* os) { *os << c.name; }

class Moment : public testing::TestWithParam<MomentCase> {};

TEST_P(Moment, CountsInTheLastMinuteAndCelebratesTheNext) {
  const MomentCase& c = GetParam();
  test::FakeWallClock utc;
  utc.now = c.now;
  // The rows give only civil fields and no instantMs, so the time is taken from the clock rather
  // than from c.now.
  const CountdownMoment m = CountdownAt(c.target, utc.Now(), utc);
  EXPECT_EQ(m.phase, c.phase);
  EXPECT_EQ(m.secondsLeft, c.secondsLeft);
  EXPECT_EQ(m.newYear, c.newYear);
  // The year is compared only at the turn of the year, where it is the one just begun: 2027 at
  // 2027-01-01 00:00:30.
  if (c.newYear) {
    EXPECT_EQ(m.year, c.now.year);
  }
}

using P = CountdownPhase;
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

// A zone whose clock jumps once, as summer time begins or ends: `before` ahead of UTC until
// the instant `jump`, `after` from it on.
class JumpingZone : public WallClock {
 public:
  JumpingZone(long long jump, long long before, long long after)
      : jump_(jump), before_(before), after_(after) {}
  LocalTime Now() override { return At(0); }
  LocalTime At(long long instantMs) const override {
    // The offset is chosen by the real instant, not by the local reading, and the jump instant
    // itself already has the new one.
    LocalTime t = UtcTimeAt(instantMs + (instantMs < jump_ ? before_ : after_));
    // Keeps the real instant instead of the shifted value given to UtcTimeAt. In autumn the same
    // reading shows twice, and only the instant tells the two apart.
    t.instantMs = instantMs;
    return t;
  }

 private:
  long long jump_, before_, after_;
};

constexpr long long kHourMs = 3600 * 1000;
constexpr long long kSecondMs = 1000;
// Berlin in 2027: 02:00 becomes 03:00 on 28 March, 03:00 becomes 02:00 on 31 October, at
// 01:00 UTC both times.
const long long kSpring = CivilMs({2027, 3, 28, 1, 0, 0, 0});
const long long kAutumn = CivilMs({2027, 10, 31, 1, 0, 0, 0});

// One row on a jump day. The time is given as a distance from the jump, negative before it,
// because a local reading would be ambiguous in autumn.
struct JumpCase {
  const char* name;
  bool spring;
  CountdownTarget target;
  long long fromJumpMs;  // now, in real time from the jump
  CountdownPhase phase;
  int secondsLeft = 0;
};

void PrintTo(const JumpCase& c, std::ostream* os) { *os << c.name; }

class OnAJumpDay : public testing::TestWithParam<JumpCase> {};

TEST_P(OnAJumpDay, TheLastSixtyRealSecondsCountAndATimeShownTwiceOnce) {
  const JumpCase& c = GetParam();
  // Spring goes from one hour ahead of UTC to two, autumn the other way. With -30 seconds in
  // spring, 00:59:30 UTC shows as 01:59:30, and 30 seconds later the clock shows 03:00:00.
  const JumpingZone zone = c.spring ? JumpingZone(kSpring, kHourMs, 2 * kHourMs)
                                    : JumpingZone(kAutumn, 2 * kHourMs, kHourMs);
  const long long jump = c.spring ? kSpring : kAutumn;
  // The zone is const, so CountdownAt can learn of a jump ahead only through At; the reading of
  // now alone does not reveal it.
  const CountdownMoment m = CountdownAt(c.target, zone.At(jump + c.fromJumpMs), zone);
  EXPECT_EQ(m.phase, c.phase);
  EXPECT_EQ(m.secondsLeft, c.secondsLeft);
}

// In autumn -1 h + 30 min - 10 s is 00:29:50 UTC, shown as 02:29:50, and the count stands at 10.
// At +29 min 50 s it is 01:29:50 UTC, shown as 02:29:50 again, but 02:30 has had its turn, so
// neither count nor finale comes back.
INSTANTIATE_TEST_SUITE_P(
    Cases, OnAJumpDay,
    testing::Values(
        // 01:59:30, the clock half a minute from 03:00.
        JumpCase{"SpringTo0300", true, {3, 0}, -30 * kSecondMs, P::kCounting, 30},
        JumpCase{"SpringTo0300Early", true, {3, 0}, -61 * kSecondMs, P::kNone},
        JumpCase{"SpringAt0300", true, {3, 0}, 0, P::kFinale},
        // Times the clock skips are reached when it jumps.
        JumpCase{"SpringTo0230", true, {2, 30}, -10 * kSecondMs, P::kCounting, 10},
        JumpCase{"SpringTo0200", true, {2, 0}, -10 * kSecondMs, P::kCounting, 10},
        JumpCase{"SpringTo0301", true, {3, 1}, 30 * kSecondMs, P::kCounting, 30},
        // 02:29:50 summer time, then an hour later 02:29:50 winter time.
        JumpCase{"AutumnTo0230First",
                 false,
                 {2, 30},
                 -kHourMs + 30 * 60 * kSecondMs - 10 * kSecondMs,
                 P::kCounting,
                 10},
        JumpCase{
            "AutumnTo0230Again", false, {2, 30}, 30 * 60 * kSecondMs - 10 * kSecondMs, P::kNone},
        JumpCase{
            "AutumnAt0230Again", false, {2, 30}, 30 * 60 * kSecondMs + 10 * kSecondMs, P::kNone},
        JumpCase{"AutumnAt0200Again", false, {2, 0}, 5 * kSecondMs, P::kNone},
        // 03:00 summer time never shows: the clock reaches 03:00 an hour after the jump.
        JumpCase{"AutumnNotAtTheJump", false, {3, 0}, -10 * kSecondMs, P::kNone},
        JumpCase{"AutumnTo0300", false, {3, 0}, kHourMs - 10 * kSecondMs, P::kCounting, 10}),
    [](const testing::TestParamInfo<JumpCase>& row) { return std::string(row.param.name); });

struct TargetText {
  const char* text;
  // Empty where the text must be refused.
  std::optional<CountdownTarget> target;
};

TEST(CountdownTarget, ReadsHoursAndMinutesOfTheDay) {
  // The hour may have one or two digits, the minute must have two. Signs are refused even where
  // the value would be in range, as in -0:00, and so are spaces at either end.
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
      {"-0:00", std::nullopt},
      {"00:-0", std::nullopt},
      {"-0:33", std::nullopt},
      {"+1:00", std::nullopt},
      {" 1:00", std::nullopt},
  };
  for (const TargetText& c : cases) {
    SCOPED_TRACE(c.text);
    const auto target = ParseCountdownTarget(c.text);
    // Must be an ASSERT: the comparisons below read c.target, which is known to hold a value only
    // once both sides agree.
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
  // Both runs have the same first argument and the same O1 setting, so the difference in launches
  // comes from the scene choices and the finale.
  test::Saver finale(12, {{"O1", "60"}}, SceneChoices{&StandardPalette(), kMidnight});
  test::Saver normal(12, {{"O1", "60"}});
  test::FakeWallClock utc;
  utc.now = {2027, 1, 1, 0, 0, 5, 0};
  FollowWallTime(*finale.scene, utc.Now(), utc);
  // The counts below mean nothing unless the finale is on, so the test stops here if it is not.
  ASSERT_EQ(finale.scene->countdown.phase, CountdownPhase::kFinale);
  for (int frame = 0; frame < 2000; ++frame) {
    finale.Frame(1);
    normal.Frame(1);
  }
  const SceneStats& f = finale.scene->stats;
  // 2000 ticks at one shell per six give about 333 launches; 322 to 345 pass. The normal run must
  // stay below 33.
  EXPECT_NEAR(static_cast<double>(f.launches), 2000 / 6.0, 12);
  EXPECT_LT(normal.scene->stats.launches, 2000 / 60);
  std::int64_t least = f.bursts[0], most = f.bursts[0];
  for (const std::int64_t n : f.bursts) least = std::min(least, n), most = std::max(most, n);
  // About 333 launches over eight patterns make some 41 bursts each; the lower bound leaves room
  // for shells still climbing when the run ends.
  EXPECT_GE(least, 30);
  EXPECT_LE(most - least, 1) << "in turn, each pattern at most one burst ahead of another";
}

// Main reads the wall clock at every frame: the moment follows the clock set back to noon and
// forwards into the finale, and a scene without a countdown only takes the time.
TEST(Countdown, MainFollowsAWallClockThatJumps) {
  test::Saver saver(3, {}, SceneChoices{&StandardPalette(), kMidnight});
  test::FakeWallClock wall;
  // Main keeps using this clock object: the loop below changes wall.now and expects the next frame
  // to see it.
  saver.main.FollowWallClock(wall);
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
  // One saver goes through all the steps in order, so a phase or count left over from the step
  // before would show up as a failure.
  for (const auto& step : steps) {
    wall.now = step.now;
    saver.main.Frame();
    EXPECT_EQ(saver.scene->countdown.phase, step.phase);
    EXPECT_EQ(saver.scene->countdown.secondsLeft, step.secondsLeft);
    // Guards the dereference of the optional in the next check.
    ASSERT_TRUE(saver.scene->wallTime);
    EXPECT_EQ(saver.scene->wallTime->hour, step.now.hour);
  }
}

// The scene has a midnight target, but FollowWallClock is never called, so a frame must leave both
// the time and the countdown unset.
TEST(Countdown, WithoutAWallClockMainReadsNoTime) {
  test::Saver saver(3, {}, SceneChoices{&StandardPalette(), kMidnight});
  saver.main.Frame();
  EXPECT_FALSE(saver.scene->wallTime);
  EXPECT_EQ(saver.scene->countdown.phase, P::kNone);
}

}  // namespace
}  // namespace lv
