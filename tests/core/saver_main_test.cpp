/*
 * Runs Main on fake services and checks set-up, pacing, a single frame and the end after a
 * run-time error. SetUp turns settings into scene values and reads the clock; Wait then sleeps in
 * 10 ms requests until at least one whole tick of frameMs has passed, leaving the whole ticks in
 * step and the rest in stepCarry. The fake clock moves by the scripted gaps, or by the 10 ms asked
 * for when none is given.
 */
#include "sim/saver_main.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "base/color.h"
#include "base/random.h"
#include "support/fakes.h"

namespace lv {
namespace {

using test::CallLog;

// Main with fakes of every service; `log` sees the calls in order.
struct Rig : test::FakeServices {
  using FakeServices::FakeServices;
  SeededRandom random{7};
  std::unique_ptr<Scene> scene = std::make_unique<Scene>(random);
  test::RecordingDisplay display{&log};
  // Declared last because it is built from the scene and the display, and the scene in turn from
  // random.
  Main main{*scene, display, For()};
};

TEST(MainSetUp, RunsItsStepsInOrder) {
  Rig rig;
  // Leftovers from an earlier run, so that the checks below can see SetUp free the slots and
  // rewind the cursor.
  rig.scene->pool.slotUsed[5] = kSlotLive;
  rig.scene->pool.nextSlot = 9;
  rig.main.SetUp();
  const CallLog expected = {"cursor -1", "topmost", "glow", "clear", "text", "tick", "scene"};
  EXPECT_EQ(rig.log, expected);
  const Scene& s = *rig.scene;
  EXPECT_FALSE(s.pool.IsLive(5));
  EXPECT_EQ(s.pool.nextSlot, 0);
  EXPECT_EQ(s.kindSize[7], 4096);
  EXPECT_EQ(s.paletteLast, 6);
  EXPECT_EQ(s.sinTable[90], 1.0);
  EXPECT_EQ(s.lastTick, 1000u);
}

TEST(MainSetUp, TurnsTheSaversDefaultsIntoSceneValues) {
  Rig rig;
  rig.main.SetUp();
  const Scene& s = *rig.scene;
  EXPECT_EQ(s.camInterval, 500.0);
  EXPECT_EQ(s.camTimer, 500.0);
  EXPECT_GE(s.camDist, 2000.0);
  EXPECT_LT(s.camDist, 6000.0);
  EXPECT_EQ(s.fadeColor, CreateColorRGBA(0, 0, 0, 6.0f / 16));
  EXPECT_EQ(s.launchMin, 20);
  EXPECT_EQ(s.launchSpan, 40);
  EXPECT_EQ(s.frameMs, 30);
  EXPECT_EQ(s.useTexture, 1);
  EXPECT_EQ(s.drawMethod, 1);
  EXPECT_EQ(s.showBursts, 1);
  EXPECT_EQ(s.launchTimer, 0);
  EXPECT_EQ(s.elapsed, 0);
  EXPECT_EQ(s.step, 0);
}

TEST(MainSetUp, StoredSettingsWinAndUnusableOnesFallBackWithOneLineEach) {
  // O2 = 10 becomes an interval of 100, and O3 = 16 gives alpha 16/16, opaque black. Zero is
  // refused for O4 but is a proper value for C3.
  Rig rig({{"O1", "5"}, {"O2", "10"}, {"O3", "16"}, {"O4", "0"}, {"C1", "three"}, {"C3", "0"}});
  rig.main.SetUp();
  const Scene& s = *rig.scene;
  EXPECT_EQ(s.launchMin, 5);
  EXPECT_EQ(s.launchSpan, 25);
  EXPECT_EQ(s.camInterval, 100.0);
  EXPECT_EQ(s.fadeColor, 0xFF000000u);
  EXPECT_EQ(s.frameMs, 30);
  EXPECT_EQ(s.drawMethod, 1);
  EXPECT_EQ(s.useTexture, 0);
  EXPECT_EQ(rig.diagnostics.str(),
            "lumivane: setting O4 = \"0\" must be above 0; using 30\n"
            "lumivane: setting C1 = \"three\" is not a 16-bit number; using 1\n");
}

TEST(MainSetUp, ADisplayMethodPastTheListIsUsedAndSaidOnce) {
  // Unlike text that is no number, an out-of-range method is kept in drawMethod and not replaced
  // by the default.
  for (const char* method : {"4", "-1"}) {
    Rig rig({{"C1", method}});
    rig.main.SetUp();
    EXPECT_EQ(rig.scene->drawMethod, std::stoi(method));
    EXPECT_EQ(rig.diagnostics.str(),
              std::string("lumivane: setting C1 = ") + method +
                  " names no display method (0..3); only the overlay is drawn\n");
  }
  for (const char* method : {"0", "3"}) {
    Rig rig({{"C1", method}});
    rig.main.SetUp();
    EXPECT_EQ(rig.diagnostics.str(), "") << method;
  }
}

class MainWait : public ::testing::Test {
 protected:
  void SetUp() override {
    // Wait depends on the lastTick and frameMs that set-up stores: 1000 and 30 here.
    rig.main.SetUp();
    rig.clock.sleeps.clear();
  }
  Rig rig;
  Scene& s = *rig.scene;
};

TEST_F(MainWait, A95MsFrameGivesThreeTicksAndCarriesFive) {
  // 95 ms hold three ticks of 30, with 5 left over.
  rig.clock.now += 85;  // the frame's own work; the sleep adds 10
  rig.main.Wait();
  EXPECT_EQ(s.step, 3);
  EXPECT_EQ(s.stepCarry, 5);
  EXPECT_EQ(s.elapsed, 95);
  EXPECT_EQ(rig.clock.sleeps.size(), 1u);
}

TEST_F(MainWait, ShortCyclesRepeatUntilATickHasPassed) {
  // The running total is 12, 24, then 36: only the third cycle completes a tick, and 6 are
  // carried.
  rig.clock.gaps = {12, 12, 12};
  rig.main.Wait();
  EXPECT_EQ(rig.clock.sleeps, (std::vector<int>{10, 10, 10}));
  EXPECT_EQ(s.step, 1);
  EXPECT_EQ(s.stepCarry, 6);
  EXPECT_EQ(s.elapsed, 36);
  EXPECT_EQ(rig.events.calls, 6);  // before and after every sleep
}

TEST_F(MainWait, LoadRatioIsTheLastCyclesShareOfWork) {
  // A 10 ms tick lets both gaps end the wait after one sleep. The ratio comes out as the gap over
  // the gap plus 10: 10/20, then 30/40.
  s.frameMs = 10;
  rig.clock.gaps = {10};
  rig.main.Wait();
  EXPECT_EQ(s.loadRatio, 0.5);
  rig.clock.gaps = {30};
  rig.main.Wait();
  EXPECT_EQ(s.loadRatio, 0.75);
}

TEST_F(MainWait, AHugeGapIsCappedAndTheShowGoesOn) {
  // Uncapped, this gap would be 120000 ticks in one step.
  rig.clock.gaps = {3'600'000};  // an hour of sleep
  rig.main.Wait();
  EXPECT_EQ(s.elapsed, kMaxCycleMs);
  EXPECT_EQ(s.step, kMaxCycleMs / 30);
  EXPECT_EQ(s.stepCarry, kMaxCycleMs % 30);
}

TEST_F(MainWait, AClockThatRunsBackwardsCountsAsNoTime) {
  rig.clock.now -= 500;
  // The first cycle counts as 0 but still moves lastTick back to the new reading; otherwise the
  // following 30 ms would also lie before it and count for nothing.
  rig.clock.gaps = {0, 30};  // back in time before the first sleep, then forward again
  rig.main.Wait();
  EXPECT_EQ(s.step, 1);
  EXPECT_EQ(s.stepCarry, 0);
  EXPECT_EQ(s.elapsed, 30);
  EXPECT_EQ(rig.clock.sleeps.size(), 2u);
}

TEST_F(MainWait, ATickCounterThatWrapsStillMeasuresTheTrueGap) {
  s.lastTick = 0xFFFFFFF0u;
  rig.clock.now = 0xFFFFFFF0u;
  // The counter goes from 2^32 - 16 to 24, and unsigned subtraction still gives 40.
  rig.clock.gaps = {40};  // wraps past 2^32
  rig.main.Wait();
  EXPECT_EQ(s.elapsed, 40);
  EXPECT_EQ(s.step, 1);
  EXPECT_EQ(s.stepCarry, 10);
}

TEST_F(MainWait, AZeroFrameLengthRaisesTheDivisionError) {
  // Set directly, since a stored O4 of 0 would be replaced by 30 during set-up.
  s.frameMs = 0;
  EXPECT_THROW(rig.main.Wait(), DivisionByZeroError);
}

TEST(MainFrame, TheFirstFrameRunsWithStepZeroAndCallsTheDisplayInOrder) {
  Rig rig;
  rig.main.SetUp();
  rig.log.clear();
  EXPECT_EQ(rig.scene->step, 0);
  rig.clock.gaps = {40};
  // Drawing and the first half come before the wait, so they still see step 0; the 40 ms gap sets
  // step to 1 for the second half.
  rig.main.Frame();
  const CallLog expected = {"draw", "first half", "tick", "second half"};
  EXPECT_EQ(rig.log, expected);
  EXPECT_EQ(rig.scene->step, 1);
}

TEST(MainRun, ARunTimeErrorHidesTheWindowShowsTheCursorAndEndsTheProgram) {
  Rig rig;
  rig.display.throwOn = "first half";
  try {
    rig.main.Run();
    // Reaching this line means Run came back normally; the expected way out is the ProgramEnded
    // exception.
    FAIL() << "Run returned";
  } catch (const ProgramEnded& ended) {
    EXPECT_EQ(ended.status, 1);
  }
  EXPECT_TRUE(rig.window.hidden);
  EXPECT_EQ(rig.cursor.counter, 1);  // hidden at set-up (-1), shown again (0, 1)
  const CallLog tail(rig.log.end() - 4, rig.log.end());
  EXPECT_EQ(tail, (CallLog{"first half", "hide", "cursor 0", "cursor 1"}));
  EXPECT_NE(rig.diagnostics.str().find("test device refused"), std::string::npos);
}

}  // namespace
}  // namespace lv
