/*
 * Each test puts a Scene into a known camera state, runs CameraStep and compares the result. A
 * mode number carries two choices: its low two bits give the turn (1 lowers the yaw, 2 raises it)
 * and the rest the zoom (4 adds distance, 8 takes it away), while mode 0 is still. The timer runs
 * down by Step, and at zero or below the camera changes between still and moving, drawing the new
 * period and, for a move, its mode. The scripted tests fix those draws one by one; the last test
 * checks the same rules statistically over a long seeded run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "sim/frame_steps.h"
#include "sky.h"

namespace lv {
namespace {

using test::Sky;

// A camera in the middle of a long move, so no switch interferes.
void Moving(Scene& s, std::int16_t mode, std::int16_t yaw, double dist, std::int16_t step) {
  s.camMode = mode;
  s.camYaw = yaw;
  s.camDist = dist;
  s.camTimer = 1000;
  s.camInterval = 500;
  s.step = step;
}

struct TurnCase {
  std::int16_t mode, yaw, step, yawAfter;
  double dist, distAfter;
};

class CameraMove : public testing::TestWithParam<TurnCase> {};

TEST_P(CameraMove, TurnsStepDegreesWithTruncatedRemainderAndZooms20PerFrame) {
  const TurnCase c = GetParam();
  ScriptedRandom random;
  Sky sky(random);
  Moving(sky.s, c.mode, c.yaw, c.dist, c.step);
  CameraStep(sky.s);
  EXPECT_EQ(sky.s.camYaw, c.yawAfter);
  EXPECT_EQ(sky.s.camDist, c.distAfter);
  EXPECT_EQ(sky.s.camTimer, 1000.0 - c.step);
  EXPECT_EQ(sky.s.camMode, c.mode);
}

// The yaw keeps the sign of the dividend: -358 - 3 = -361 leaves -1, not 359, and 358 + 3 = 361
// leaves 1. The distance is held within 2000 to 6000, so 5990 + 20 ends at 6000.
INSTANTIATE_TEST_SUITE_P(Cases, CameraMove,
                         testing::ValuesIn(std::vector<TurnCase>{
                             {1, 0, 1, -1, 3000, 3000},
                             {1, -359, 1, 0, 3000, 3000},
                             {1, -358, 3, -1, 3000, 3000},
                             {2, 358, 3, 1, 3000, 3000},
                             {2, -5, 1, -4, 3000, 3000},
                             {0, 17, 5, 17, 3000, 3000},  // still: no turn, no zoom
                             {5, 10, 1, 9, 5990, 6000},
                             {6, 10, 1, 11, 6000, 6000},
                             {9, 10, 1, 9, 2010, 2000},
                             {10, 10, 1, 11, 2000, 2000},
                             {6, 10, 4, 14, 3000, 3020},  // four degrees, one zoom
                             {9, 0, 4, -4, 3000, 2980},
                         }));

TEST(CameraMove, DerivedValuesUseTheShortPi) {
  ScriptedRandom random;
  Sky sky(random);
  // One degree of turn takes the yaw to 90 before the sine and cosine are derived. With a
  // full-precision pi the cosine would be about 6e-17, far outside the tolerance of 1e-12.
  Moving(sky.s, 2, 89, 4000, 1);
  CameraStep(sky.s);
  // 90 * 3.14159 / 180 falls 1.3e-6 short of a right angle.
  EXPECT_NEAR(sky.s.camCos, 1.3267949e-6, 1e-12);
  EXPECT_NEAR(sky.s.camSin, 1.0, 1e-11);
  EXPECT_NEAR(sky.s.camX, 4000.0, 1e-8);
  EXPECT_NEAR(sky.s.camZ, 4000 * 1.3267949e-6, 1e-8);
}

// u1 picks the zoom by thirds (0, 4 or 8) and u2 the turn by halves (1 or 2); their sum is the
// mode. For example 0.5 and 0.99 give 4 + 2 = 6.
struct ModeCase {
  float u1, u2;
  std::int16_t mode;
};

class CameraStartsMoving : public testing::TestWithParam<ModeCase> {};

TEST_P(CameraStartsMoving, DrawsTheMovingPeriodThenTheModeFromU1AndU2) {
  const ModeCase c = GetParam();
  ScriptedRandom random{0.3f, c.u1, c.u2};
  Sky sky(random);
  Moving(sky.s, 0, 0, 3000, 3);
  sky.s.camTimer = 3;  // reaches exactly 0: that switches
  CameraStep(sky.s);
  EXPECT_EQ(random.Left(), 0u);
  EXPECT_EQ(sky.s.camMode, c.mode);
  // 100 * 0.3f + 45 in single precision is exactly 75 (a double sum is 75.0000012).
  EXPECT_EQ(sky.s.camTimer, 75.0);
  // The move starts in the switching frame.
  EXPECT_EQ(sky.s.camYaw, (c.mode & 3) == 2 ? 3 : -3);
}

INSTANTIATE_TEST_SUITE_P(Cases, CameraStartsMoving,
                         testing::ValuesIn(std::vector<ModeCase>{
                             {0.0f, 0.0f, 1},
                             {0.0f, 0.5f, 2},
                             {0.33333331f, 0.49999997f, 1},  // just below both thresholds
                             {0.33333334f, 0.0f, 5},         // the first float above a third
                             {0.5f, 0.99f, 6},
                             {0.7f, 0.0f, 9},
                             {0.99999994f, 0.99999994f, 10},
                         }));

TEST(CameraStopsMoving, DrawsAStillPeriodOfHalfToOneAndAHalfIntervals) {
  ScriptedRandom random{0.25f};
  Sky sky(random);
  Moving(sky.s, 5, 20, 3000, 1);
  // 0.5 - 1 is below zero, which switches too. The overshoot is not carried over: the new period
  // is exactly 375, not 374.5.
  sky.s.camTimer = 0.5;
  CameraStep(sky.s);
  EXPECT_EQ(sky.s.camMode, 0);
  EXPECT_EQ(sky.s.camTimer, 500 * 0.25 + 250);
  EXPECT_EQ(sky.s.camYaw, 20);  // still from the switching frame on
  EXPECT_EQ(sky.s.camDist, 3000);
}

TEST(CameraOrbit, AlternatesStillAndMovingPeriodsWithTheirRangesAndEvenModeOdds) {
  SeededRandom random(17);
  Sky sky(random);
  sky.s.camInterval = 100;  // O2 = 10
  sky.s.camTimer = sky.s.camInterval;
  sky.s.camDist = 4000;
  sky.s.step = 1;
  std::map<int, int> modes;
  double stillMin = 1e9, stillMax = 0, moveMin = 1e9, moveMax = 0;
  int lastMode = 0, switches = 0;
  for (int frame = 0; frame < 4000000; ++frame) {
    CameraStep(sky.s);
    // Frames without a mode change are skipped, so everything below, the distance bounds included,
    // is sampled once per switch. The timer then holds the whole period just drawn.
    if (sky.s.camMode == lastMode) continue;
    ++switches;
    // Exactly one of the old and new modes must be still, so a move never follows a move directly.
    EXPECT_TRUE((lastMode == 0) != (sky.s.camMode == 0));
    if (sky.s.camMode == 0) {
      stillMin = std::min(stillMin, sky.s.camTimer);
      stillMax = std::max(stillMax, sky.s.camTimer);
    } else {
      ++modes[sky.s.camMode];
      moveMin = std::min(moveMin, sky.s.camTimer);
      moveMax = std::max(moveMax, sky.s.camTimer);
    }
    lastMode = sky.s.camMode;
    ASSERT_GE(sky.s.camDist, 2000);
    ASSERT_LE(sky.s.camDist, 6000);
  }
  EXPECT_NEAR(stillMin, 50, 1);
  EXPECT_NEAR(stillMax, 150, 1);
  // The moving period is 100 u + 45 and does not scale with the interval, unlike the still one.
  EXPECT_NEAR(moveMin, 45, 1);
  EXPECT_NEAR(moveMax, 145, 1);
  ASSERT_EQ(modes.size(), 6u);
  // Still and moving periods alternate, so half of the switches start a move.
  const double moves = switches / 2.0;
  for (const auto& [mode, count] : modes) {
    EXPECT_NEAR(count / moves, 1 / 6.0, 0.015) << "mode " << mode;
  }
}

}  // namespace
}  // namespace lv
