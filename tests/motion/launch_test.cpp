/*
 * These tests drive LaunchStep, which takes Step off the launch timer and, once that falls below
 * zero, draws a new gap and a shell and places the shell in the pool. A launch takes eight random
 * numbers in a fixed order, so scripted draws can pin down every field and the count of draws used
 * shows whether a launch took place. Seeded runs then check the gap range and the odds of colours
 * and kinds for several settings.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "sim/frame_steps.h"
#include "sky.h"

namespace lv {
namespace {

using test::Sky;

// Any k up to 2^24 is exact in a float, and dividing by a power of two changes only the exponent,
// so the draw is exactly the fraction asked for. Exact(29360) is about 0.00175.
float Exact(int k) { return static_cast<float>(k) / 16777216.0f; }  // k / 2^24

// The gap is R(launchSpan * u + launchMin), so it runs from launchMin to 2 * launchMin + 20: 20 to
// 60 for the default argument.
void UseDefaults(Scene& s, std::int16_t launchMin = 20) {
  s.launchMin = launchMin;
  s.launchSpan = static_cast<std::int16_t>(launchMin + 20);
}

struct TimerCase {
  std::int16_t timer, step;
  bool launches;
  std::int16_t timerAfter;
};

class LaunchCountdown : public testing::TestWithParam<TimerCase> {};

TEST_P(LaunchCountdown, LaunchesOnlyWhenTheTimerDropsBelowZero) {
  const TimerCase c = GetParam();
  ScriptedRandom random;
  random.Append(8, 0.5f);  // one launch's draws; the gap is R(40 * 0.5 + 20) = 40
  Sky sky(random);
  UseDefaults(sky.s);
  sky.s.launchTimer = c.timer;
  sky.s.step = c.step;
  LaunchStep(sky.s);
  // The new gap replaces the timer and is not added to it: 3 - 4 = -1 leads to 40, not 39.
  EXPECT_EQ(sky.s.launchTimer, c.timerAfter);
  EXPECT_EQ(sky.s.stats.launches, c.launches ? 1 : 0);
  EXPECT_EQ(sky.s.pool.IsLive(0), c.launches);
  // A frame without a launch must draw nothing, or every later random choice in the run would
  // shift.
  EXPECT_EQ(random.Used(), c.launches ? 8u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, LaunchCountdown,
                         testing::ValuesIn(std::vector<TimerCase>{
                             {0, 0, false, 0},  // the first frame of the saver
                             {0, 1, true, 40},
                             {3, 3, false, 0},
                             {3, 4, true, 40},
                             {20, 5, false, 15},
                             {0, 500, true, 40},  // one shell, and the surplus ticks are lost
                             {-32768, 1, false, 32767},  // 16-bit countdown wraps
                         }));

TEST(LaunchCountdown, FirstFrameLaunchesNothingAndTheSecondAlwaysLaunches) {
  SeededRandom random(9);
  Sky sky(random);
  UseDefaults(sky.s);
  // A Step of 0 leaves the timer at 0, which is not below zero; the next tick takes it to -1. No
  // draw takes part in that decision, so the seed does not matter.
  sky.s.step = 0;
  LaunchStep(sky.s);
  EXPECT_EQ(sky.s.stats.launches, 0);
  sky.s.step = 1;
  LaunchStep(sky.s);
  EXPECT_EQ(sky.s.stats.launches, 1);
}

struct ShellCase {
  std::vector<float> draws;  // row, gap, x, z, vx, vy, vz, kind
  std::int16_t timer;
  test::Fields shell;
};

class LaunchedShell : public testing::TestWithParam<ShellCase> {};

TEST_P(LaunchedShell, TakesItsEightDrawsInOrderInSinglePrecision) {
  const ShellCase& c = GetParam();
  ScriptedRandom random(c.draws);
  Sky sky(random);
  UseDefaults(sky.s);
  sky.s.pool.At(0).alpha = 55;  // the slot's old alpha stays until the first pass
  sky.s.launchTimer = 0;
  LaunchStep(sky.s);
  EXPECT_EQ(random.Left(), 0u);
  EXPECT_EQ(sky.s.launchTimer, c.timer);
  ASSERT_TRUE(sky.s.pool.IsLive(0));
  const Particle p = sky.s.pool.Get(0);
  const test::Fields& e = c.shell;
  EXPECT_EQ(p.x, e.x);
  EXPECT_EQ(p.y, 2000);
  EXPECT_EQ(p.z, e.z);
  EXPECT_EQ(p.vx, e.vx);
  EXPECT_EQ(p.vy, e.vy);
  EXPECT_EQ(p.vz, e.vz);
  EXPECT_EQ(p.r, e.r);
  EXPECT_EQ(p.g, e.g);
  EXPECT_EQ(p.b, e.b);
  EXPECT_EQ(p.kind, e.kind);
  EXPECT_EQ(p.life, 0);
  EXPECT_EQ(p.flag, 0);
  EXPECT_EQ(p.alpha, 55);
}

// With u the field's own draw, the row is R(3u), x and z are R(2000u - 1000), vx and vz R(100u -
// 50), vy R(-800 - 600u) and the kind R(2u + 1). Ties go to the even neighbour: 2.5 gives 2, and
// -37.5 gives -38.
INSTANTIATE_TEST_SUITE_P(
    Cases, LaunchedShell,
    testing::ValuesIn(std::vector<ShellCase>{
        // Row R(1.5) = 2 (green); gap R(42.5) = 42; -500, 500; R(-37.5) = -38; -1100;
        // R(37.5) = 38; kind R(2.5) = 2.
        {{0.5f, 0.5625f, 0.25f, 0.75f, 0.125f, 0.5f, 0.875f, 0.75f},
         42,
         {.x = -500,
          .z = 500,
          .vx = -38,
          .vy = -1100,
          .vz = 38,
          .r = 50,
          .g = 100,
          .b = 50,
          .kind = 2}},
        // Values whose single-precision result rounds the other way than a double one
        // would: x -996.5 (double: -996.50002, -997), vy -1398.5 (double: -1398.50000143,
        // -1399). Row 0 (white), gap 20, kind 1.
        {{0.0f, 0.0f, Exact(29360), 0.5f, 0.5f, Exact(16735273), 0.5f, 0.0f},
         20,
         {.x = -996,
          .z = 0,
          .vx = 0,
          .vy = -1398,
          .vz = 0,
          .r = 100,
          .g = 100,
          .b = 100,
          .kind = 1}},
        // The top of every range: row 3 (blue), gap 60, kind 3.
        {{0.99f, 0.99999994f, 0.99999994f, 0.0f, 0.99999994f, 0.99999994f, 0.0f, 0.99999994f},
         60,
         {.x = 1000,
          .z = -1000,
          .vx = 50,
          .vy = -1400,
          .vz = -50,
          .r = 50,
          .g = 50,
          .b = 100,
          .kind = 3}},
    }));

TEST(LaunchedShell, AFullPoolDropsTheShellButTheGapIsDrawnAndTheLaunchCounted) {
  ScriptedRandom random;
  random.Append(8, 0.5f);
  Sky sky(random);
  UseDefaults(sky.s);
  // With every slot taken the search finds no place. The eight draws are still used, so a full
  // pool does not change the random sequence that follows.
  for (std::int16_t& used : sky.s.pool.slotUsed) used = kSlotLive;
  LaunchStep(sky.s);
  EXPECT_EQ(random.Left(), 0u);
  EXPECT_EQ(sky.s.launchTimer, 40);
  EXPECT_EQ(sky.s.stats.launches, 1);
  EXPECT_EQ(sky.s.pool.dropped, 1);
}

struct GapCase {
  std::int16_t launchMin, shortest, longest;
};

class LaunchGaps : public testing::TestWithParam<GapCase> {};

TEST_P(LaunchGaps, SpanTheSettingsRangeAndRowsAndKindsComeUpWithTheirOdds) {
  const GapCase c = GetParam();
  SeededRandom random(21);
  Sky sky(random);
  UseDefaults(sky.s, c.launchMin);
  const int n = 40000;
  // Both start values lie outside what the timer can hold after a launch, so the first gap
  // replaces them.
  int shortest = 1 << 20, longest = -1;
  double sum = 0;
  int rows[4] = {}, kinds[4] = {};
  for (int i = 0; i < n; ++i) {
    // Resetting the timer makes every call launch, so n calls yield n gaps.
    sky.s.launchTimer = 0;
    LaunchStep(sky.s);
    shortest = std::min<int>(shortest, sky.s.launchTimer);
    longest = std::max<int>(longest, sky.s.launchTimer);
    sum += sky.s.launchTimer;
    // After a placement nextSlot is the slot the shell went into. Freeing it at the end of the
    // round keeps the pool from filling up over 40000 launches.
    const Particle p = sky.s.pool.Get(sky.s.pool.nextSlot);
    // The row is recovered from the colour. White has to be tested first, because rows 1 and 2 are
    // told by a single full component that white has as well.
    const int row = p.r == 100 && p.g == 100 ? 0 : p.r == 100 ? 1 : p.g == 100 ? 2 : 3;
    ++rows[row];
    ++kinds[p.kind];
    sky.s.pool.Free(sky.s.pool.nextSlot);
  }
  // Exact ends can be expected although rounding gives them half the share of an inner gap: with a
  // span of 120 each has odds of 1 in 240, about 167 hits in 40000.
  EXPECT_EQ(shortest, c.shortest);
  EXPECT_EQ(longest, c.longest);
  EXPECT_NEAR(sum / n, (c.shortest + c.longest) / 2.0, 0.01 * c.longest);
  // Rounding 3u gives the outer rows half the width of the inner ones: row 0 needs u below 1/6,
  // row 1 takes 1/6 to 1/2. The kinds follow in the same way from 2u + 1, with 1 below 0.25 and 3
  // above 0.75.
  const double rowOdds[4] = {1 / 6.0, 1 / 3.0, 1 / 3.0, 1 / 6.0};
  for (int r = 0; r < 4; ++r) EXPECT_NEAR(rows[r] / double(n), rowOdds[r], 0.01) << "row " << r;
  EXPECT_EQ(kinds[0], 0);
  EXPECT_NEAR(kinds[1] / double(n), 0.25, 0.01);
  EXPECT_NEAR(kinds[2] / double(n), 0.5, 0.01);
  EXPECT_NEAR(kinds[3] / double(n), 0.25, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Settings, LaunchGaps,
                         testing::Values(GapCase{5, 5, 30}, GapCase{20, 20, 60},
                                         GapCase{100, 100, 220}));

}  // namespace
}  // namespace lv
