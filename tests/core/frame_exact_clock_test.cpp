// The frame-exact clock over a simulated real one: its time moves by the sleeps alone, it paces
// the show as the real clock does, and Main steps by exactly one tick a frame on it.
#include "sim/frame_exact_clock.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/random.h"
#include "sim/saver_main.h"
#include "support/fakes.h"

namespace lv {
namespace {

// One frame as Main's wait has it at a 30 ms tick: `work` ms of real time, then three sleeps.
void Frame(test::FakeClock& real, FrameExactClock& clock, std::uint32_t work) {
  real.now += work;
  for (int i = 0; i < 3; ++i) clock.Sleep(10);
}

TEST(FrameExactClock, MovesBySleepsAloneAndFillsEachFrameUpToTheRealTick) {
  test::FakeClock real;
  real.now = 0xFFFFFF00u;  // wraps on the way
  FrameExactClock clock(real);
  const std::uint32_t start = real.now;
  for (int frame = 1; frame <= 20; ++frame) {
    Frame(real, clock, frame % 2 ? 4 : 25);
    ASSERT_EQ(clock.TickCount(), 30u * frame);
    ASSERT_EQ(real.now - start, 30u * frame) << "the real frame keeps the tick";
  }
}

// Frames of 50 ms fall behind by 20 ms each; once frames are quick again they come at the tick,
// and no faster than the lag allowed makes up.
TEST(FrameExactClock, LetsALongLagGoRatherThanMakeItUp) {
  test::FakeClock real;
  FrameExactClock clock(real);
  for (int frame = 0; frame < 20; ++frame) Frame(real, clock, 50);
  EXPECT_EQ(clock.TickCount(), 600u);
  const std::uint32_t quickStart = real.now;
  for (int frame = 0; frame < 8; ++frame) Frame(real, clock, 5);
  EXPECT_GE(real.now - quickStart, 8u * 30 - FrameExactClock::kMaxLagMs);
  const std::uint32_t last = real.now;
  Frame(real, clock, 5);
  EXPECT_EQ(real.now - last, 30u);
}

// Main on the clock steps by one tick every frame, whatever the real frames take.
TEST(FrameExactClock, MainStepsByOneTickAFrameHoweverLongTheFramesTake) {
  test::FakeServices services;
  FrameExactClock clock(services.clock);
  SeededRandom random(7), work(3);
  auto scene = std::make_unique<Scene>(random);
  test::RecordingDisplay display(&services.log);
  SaverServices exact = services.For();
  Main main(*scene, display,
            SaverServices{clock, exact.events, exact.cursor, exact.window, exact.end,
                          exact.settings, exact.diagnostics});
  main.SetUp();
  for (int frame = 1; frame <= 50; ++frame) {
    services.clock.now += static_cast<std::uint32_t>(work.Next() * 90);
    main.Wait();
    ASSERT_EQ(scene->step, 1) << "frame " << frame;
    ASSERT_EQ(scene->elapsed, 30 * frame);
  }
}

}  // namespace
}  // namespace lv
