// The whole sky for many frames: Main's set-up with fake services, then the three frame steps
// with Step drawn from 1..5, checking after every frame that the counters stay in range.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "running_saver.h"
#include "sim/bursts/bursts.h"

namespace lv {
namespace {

using test::Saver;

// Drives a complete sky through long runs and checks ranges while it runs, then coverage once it
// ends. NextStep turns a draw from [0, 1) into a Step: 0.99 gives 4.95, cut to 4, so 5. The steps
// come from their own random source, so drawing them does not shift the sky's sequence. A last
// test runs two skies in lockstep and expects the same final state.
std::int16_t NextStep(SeededRandom& steps) {
  return static_cast<std::int16_t>(1 + static_cast<int>(steps.Next() * 5));
}

// The camera modes the run may show; 3, 4, 7 and 8 are gaps in the numbering and count as
// failures.
bool IsMode(std::int16_t m) {
  return m == 0 || m == 1 || m == 2 || m == 5 || m == 6 || m == 9 || m == 10;
}

struct SoakCase {
  const char* name;
  std::vector<std::pair<const std::string, std::string>> settings;
};

// GoogleTest finds this by argument lookup and prints the case's name in place of its raw bytes.
void PrintTo(const SoakCase& c, std::ostream* os) { *os << c.name; }

class Soak : public testing::TestWithParam<SoakCase> {};

TEST_P(Soak, HundredThousandFramesOfEveryPatternAndKindStayInRange) {
  const SoakCase& c = GetParam();
  test::MemoryStore settings;
  // The store must be filled before the Saver is built, because its constructor already runs
  // Main's set-up.
  for (const auto& [key, text] : c.settings) settings.values[key] = text;
  Saver saver(2024, settings);
  Scene& s = *saver.scene;
  SeededRandom steps(99);
  bool kindSeen[kKindCount] = {};
  int peak = 0;
  const int frames = 100000;
  for (int frame = 0; frame < frames; ++frame) {
    saver.Frame(NextStep(steps));
    ASSERT_LE(s.liveCount, kPoolSize);
    ASSERT_TRUE(s.pool.nextSlot >= 0 && s.pool.nextSlot < kPoolSize);
    ASSERT_TRUE(s.camYaw >= -359 && s.camYaw <= 359) << s.camYaw;
    ASSERT_TRUE(s.camDist >= 2000 && s.camDist <= 6000) << s.camDist;
    ASSERT_TRUE(IsMode(s.camMode)) << s.camMode;
    // With an interval of 500 the timer may reach 750.
    ASSERT_LE(s.camTimer, 1.5 * s.camInterval);
    ASSERT_TRUE(s.launchTimer >= 0 && s.launchTimer <= s.launchMin + s.launchSpan) << s.launchTimer;
    peak = std::max(peak, s.liveCount);
    // Scanning the pool on one frame in eight keeps the run short. A kind is marked as seen only
    // if it is live on a scanned frame.
    if (frame % 8 == 0) {
      for (int i = 0; i < kPoolSize; ++i) {
        const Particle p = s.pool.Get(i);
        if (!s.pool.IsLive(i)) continue;
        // The range test comes first so that a wild kind fails here before it can index kindSize
        // or kindSeen.
        ASSERT_TRUE(p.kind >= 1 && p.kind < kKindCount && s.kindSize[p.kind] > 0) << p.kind;
        kindSeen[p.kind] = true;
        ASSERT_TRUE(p.r >= 0 && p.r <= 100 && p.g >= 0 && p.g <= 100 && p.b >= 0 && p.b <= 100);
      }
    }
  }
  for (int i = 0; i < kPoolSize; ++i) {
    ASSERT_TRUE(s.pool.slotUsed[i] == kSlotLive || s.pool.slotUsed[i] == kSlotFree);
  }
  for (int k = 1; k < kKindCount; ++k) {
    // Equality works both ways: a kind with a size must have appeared, and one of size 0 must not.
    EXPECT_EQ(kindSeen[k], s.kindSize[k] > 0) << "kind " << k;
  }
  for (int c8 = 0; c8 < kPatternCount; ++c8) {
    // Required of both settings cases, so bursts are counted even when C2 is 0.
    EXPECT_GT(s.stats.bursts[c8], 0) << kPatternNames[c8];
  }
  EXPECT_GT(s.stats.smallBursts, 0);
  EXPECT_GT(s.stats.pops, 0);
  // Written to the test report for reading, not checked against a limit.
  RecordProperty("peak_live", peak);
  RecordProperty("dropped", std::to_string(s.pool.dropped));
}

INSTANTIATE_TEST_SUITE_P(Settings, Soak,
                         testing::Values(SoakCase{"Defaults", {}},
                                         SoakCase{"CrowdedNoBursts", {{"O1", "5"}, {"C2", "0"}}}),
                         [](const testing::TestParamInfo<SoakCase>& param) {
                           // GoogleTest accepts only letters, digits and underscores here, and the
                           // names must differ.
                           return std::string(param.param.name);
                         });

TEST(Soak, TwoScenesWithTheSameSeedAndStepsEndIdentical) {
  Saver a(77, {}), b(77, {});
  SeededRandom stepsA(5), stepsB(5);
  for (int frame = 0; frame < 5000; ++frame) {
    a.Frame(NextStep(stepsA));
    b.Frame(NextStep(stepsB));
  }
  // Guards against two idle skies matching trivially.
  EXPECT_GT(a.scene->stats.launches, 100);
  const Pool& pa = a.scene->pool;
  const Pool& pb = b.scene->pool;
  // Compares the entire array byte by byte, so what is left in free slots must match too.
  EXPECT_EQ(std::memcmp(pa.particles, pb.particles, sizeof pa.particles), 0);
  EXPECT_EQ(std::memcmp(pa.slotUsed, pb.slotUsed, sizeof pa.slotUsed), 0);
  EXPECT_EQ(pa.nextSlot, pb.nextSlot);
  EXPECT_EQ(a.scene->camYaw, b.scene->camYaw);
  EXPECT_EQ(a.scene->camDist, b.scene->camDist);
  EXPECT_EQ(a.scene->launchTimer, b.scene->launchTimer);
}

}  // namespace
}  // namespace lv
