// The system's clock in a real time zone (the host's tzdata) on the days it jumps: what the
// countdown is told of the instants around the jump, and so what it counts.
#include "os/local_wall_clock.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>

#include "sim/civil_time.h"
#include "sim/countdown_schedule.h"
#include "support/scoped_env.h"

namespace lv {
namespace {

class InBerlin : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists("/usr/share/zoneinfo/Europe/Berlin"))
      GTEST_SKIP() << "no tzdata for Europe/Berlin";
    ::tzset();
  }
  void TearDown() override { ::tzset(); }
  test::ScopedEnv tz{"TZ", "Europe/Berlin"};
};

TEST_F(InBerlin, SpringCountsTheLastRealMinuteTo0300AndAutumnReaches0230Once) {
  LocalWallClock clock;
  const long long spring = CivilMs({2027, 3, 28, 1, 0, 0, 0});  // 02:00 becomes 03:00
  const LocalTime before = clock.At(spring - 30'000);
  EXPECT_EQ(before.hour * 100 + before.minute, 159);
  EXPECT_EQ(clock.At(spring).hour, 3);
  const CountdownMoment toThree = CountdownAt({3, 0}, before, clock);
  EXPECT_EQ(toThree.phase, CountdownPhase::kCounting);
  EXPECT_EQ(toThree.secondsLeft, 30);

  const long long autumn = CivilMs({2027, 10, 31, 1, 0, 0, 0});  // 03:00 becomes 02:00
  const long long halfAnHour = 30 * 60 * 1000;
  const LocalTime first = clock.At(autumn - halfAnHour - 10'000);
  const LocalTime again = clock.At(autumn + halfAnHour - 10'000);
  EXPECT_EQ(first.hour * 100 + first.minute, 229);
  EXPECT_EQ(again.hour * 100 + again.minute, 229);
  EXPECT_EQ(CountdownAt({2, 30}, first, clock).phase, CountdownPhase::kCounting);
  EXPECT_EQ(CountdownAt({2, 30}, again, clock).phase, CountdownPhase::kNone);
}

}  // namespace
}  // namespace lv
