// Main pacing several shows (one per monitor) and shows that join and leave between frames.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/random.h"
#include "sim/saver_main.h"
#include "support/fakes.h"

namespace lv {
namespace {

using test::CallLog;

// Hands Main the shows a test lines up, at the next Update.
class ScriptedRoster : public ShowRoster {
 public:
  // The lists are emptied once handed over, so a show joins or leaves at one Update only and the
  // following frames see no change.
  void Update(ShowChanges& changes) override {
    changes.leaving.insert(changes.leaving.end(), leaving.begin(), leaving.end());
    changes.joining.insert(changes.joining.end(), joining.begin(), joining.end());
    leaving.clear();
    joining.clear();
  }
  std::vector<Show> joining;
  std::vector<const Scene*> leaving;
};

// A scene with a random source of its own and a display that logs under the show's name.
struct TestShow {
  TestShow(CallLog* log, const std::string& name, std::uint64_t seed)
      : random(seed), display(log, name) {}
  SeededRandom random;
  // The scene draws from random, so random must stay declared above it to be constructed first.
  std::unique_ptr<Scene> scene = std::make_unique<Scene>(random);
  test::RecordingDisplay display;
  // The Show holds plain pointers, so this object has to outlive Main's use of it.
  Show GetShow() { return Show{scene.get(), &display}; }
};

// The base class is built before the members, so the log and services exist when main and the two
// shows take them.
struct Rig : test::FakeServices {
  using FakeServices::FakeServices;
  ScriptedRoster roster;
  Main main{roster, For()};
  TestShow a{&log, "A", 1}, b{&log, "B", 2};

  // Only the log is cleared after set-up; other records, such as the event count, run on from the
  // rig's construction.
  void SetUpWith(std::vector<Show> shows) {
    roster.joining = std::move(shows);
    main.SetUp();
    log.clear();
  }
  // The frame is made to take ms of real time: FrameOf(40) and then FrameOf(50) bring a scene's
  // elapsed to 90.
  void FrameOf(std::uint32_t ms) {
    clock.gaps = {ms};
    main.Frame();
  }
};

// The tick carries no show's name because all shows share one clock.
const CallLog kSetUpOfB = {"B glow", "B clear", "B text", "tick", "B scene"};

TEST(MainShows, SetUpHidesTheCursorOnceReadsTheSettingsOnceAndSetsUpEveryShow) {
  Rig rig({{"O4", "0"}, {"O1", "5"}});
  rig.roster.joining = {rig.a.GetShow(), rig.b.GetShow()};
  rig.main.SetUp();
  CallLog expected = {"cursor -1", "topmost", "A glow", "A clear", "A text", "tick", "A scene"};
  expected.insert(expected.end(), kSetUpOfB.begin(), kSetUpOfB.end());
  EXPECT_EQ(rig.log, expected);
  // The bad O4 is reported once although two shows are set up, which proves the single reading.
  EXPECT_EQ(rig.diagnostics.str(), "lumivane: setting O4 = \"0\" must be above 0; using 30\n");
  for (const Scene* s : {rig.a.scene.get(), rig.b.scene.get()}) {
    EXPECT_EQ(s->frameMs, 30);
    EXPECT_EQ(s->launchSpan, 25);
    EXPECT_EQ(s->kindSize[7], 4096);
  }
  EXPECT_NE(rig.a.scene->camDist, rig.b.scene->camDist) << "each show draws from its own source";
}

TEST(MainShows, EachFrameStepsEveryShowThenWaitsOnceForAllOfThem) {
  Rig rig;
  rig.SetUpWith({rig.a.GetShow(), rig.b.GetShow()});
  rig.FrameOf(40);
  // Every show finishes its first half before the one tick, and no second half starts until after
  // it.
  EXPECT_EQ(rig.log, (CallLog{"A draw", "A first half", "B draw", "B first half", "tick",
                              "A second half", "B second half"}));
  EXPECT_EQ(rig.clock.sleeps, (std::vector<int>{10}));
  rig.FrameOf(50);  // 10 carried + 50 = 2 ticks
  for (const Scene* s : {rig.a.scene.get(), rig.b.scene.get()}) {
    EXPECT_EQ(s->step, 2);
    EXPECT_EQ(s->stepCarry, 0);
    EXPECT_EQ(s->elapsed, 90);
    // The frame took 50 ms of the 60 ms that its two ticks allow.
    EXPECT_EQ(s->loadRatio, 50 / 60.0);
    EXPECT_EQ(s->stats.launches, 1) << "the second frame launches in every scene";
  }
}

TEST(MainShows, AShowThatJoinsIsSetUpAndRunsFromThatFrameOnTheSameClock) {
  Rig rig;
  rig.SetUpWith({rig.a.GetShow()});
  rig.FrameOf(40);
  rig.FrameOf(50);
  rig.roster.joining = {rig.b.GetShow()};
  rig.log.clear();
  // The earlier frames left no carry (40 + 50 = 90, three ticks of 30), so 45 ms gives one step
  // and carries 15.
  rig.FrameOf(45);
  CallLog expected = kSetUpOfB;
  expected.insert(expected.end(), {"A draw", "A first half", "B draw", "B first half", "tick",
                                   "A second half", "B second half"});
  EXPECT_EQ(rig.log, expected);
  const Scene& a = *rig.a.scene;
  const Scene& b = *rig.b.scene;
  EXPECT_EQ(b.stats.launches, 0) << "its first frame runs with Step 0, as after set-up";
  EXPECT_EQ(a.elapsed, 135);
  EXPECT_EQ(b.elapsed, 45) << "its own title and overlay time";
  // The joining show takes over the running pace instead of starting one of its own, so both
  // scenes advance by the same step.
  EXPECT_EQ(b.step, a.step);
  EXPECT_EQ(b.stepCarry, a.stepCarry);
  EXPECT_EQ(b.lastTick, a.lastTick);
  EXPECT_EQ(a.stepCarry, 15);
  // 15 carried + 30 = 45, again one step; this is B's second frame, the first in which it
  // launches.
  rig.FrameOf(30);
  EXPECT_EQ(b.stats.launches, 1);
}

TEST(MainShows, AShowThatLeavesGetsNoFurtherCallAndTheNextOneLeadsThePacing) {
  Rig rig;
  rig.SetUpWith({rig.a.GetShow(), rig.b.GetShow()});
  rig.FrameOf(40);  // Step 1, 10 carried
  rig.roster.leaving = {rig.a.scene.get()};
  rig.log.clear();
  rig.FrameOf(35);
  EXPECT_EQ(rig.log, (CallLog{"B draw", "B first half", "tick", "B second half"}));
  // 10 carried + 35 = 45 gives one step with 15 left over. Had the carry gone with A, only 5 would
  // remain.
  EXPECT_EQ(rig.b.scene->step, 1);
  EXPECT_EQ(rig.b.scene->stepCarry, 15) << "the carry goes on from the leader that left";
  EXPECT_EQ(rig.b.scene->elapsed, 75);
  // A's scene still belongs to the rig, so it can be read after leaving; it stopped at its only
  // frame's 40 ms.
  EXPECT_EQ(rig.a.scene->elapsed, 40);
}

TEST(MainShows, WithoutAnyShowAFramePumpsTheEventsAndSleepsUntilOneJoins) {
  Rig rig;
  rig.SetUpWith({});
  rig.FrameOf(10);
  // Not even a tick is logged, since there is no show to pace.
  EXPECT_TRUE(rig.log.empty());
  EXPECT_EQ(rig.clock.sleeps, (std::vector<int>{10}));
  EXPECT_EQ(rig.events.calls, 2);
  rig.roster.joining = {rig.b.GetShow()};
  rig.FrameOf(30);
  CallLog expected = kSetUpOfB;
  expected.insert(expected.end(), {"B draw", "B first half", "tick", "B second half"});
  // The frame that finds B waiting both sets it up and runs it, with no idle frame in between.
  EXPECT_EQ(rig.log, expected);
  EXPECT_EQ(rig.b.scene->step, 1);
}

}  // namespace
}  // namespace lv
