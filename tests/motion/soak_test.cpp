// The whole sky for many frames: Main's set-up with fake services, then the three frame steps
// with Step drawn from 1..5, checking after every frame that the counters stay in range.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "sim/bursts/bursts.h"
#include "running_saver.h"

namespace lv {
namespace {

using test::Saver;

std::int16_t NextStep(SeededRandom& steps) {
  return static_cast<std::int16_t>(1 + static_cast<int>(steps.Next() * 5));
}

bool IsMode(std::int16_t m) {
  return m == 0 || m == 1 || m == 2 || m == 5 || m == 6 || m == 9 || m == 10;
}

struct SoakCase {
  const char* name;
  std::vector<std::pair<const std::string, std::string>> settings;
};

void PrintTo(const SoakCase& c, std::ostream* os) { *os << c.name; }

class Soak : public testing::TestWithParam<SoakCase> {};

TEST_P(Soak, HundredThousandFramesOfEveryPatternAndKindStayInRange) {
  const SoakCase& c = GetParam();
  test::MemoryStore settings;
  for (const auto& [key, text] : c.settings) settings.values[key] = text;
  Saver saver(2024, settings);
  Scene& s = *saver.scene;
  SeededRandom steps(99);
  bool kindSeen[kKindCount] = {};
  int peak = 0;
  const int frames = 100000;
  for (int frame = 0; frame < frames; ++frame) {
    saver.Frame(NextStep(steps));
    ASSERT_LE(s.LiveCount, kPoolSize);
    ASSERT_TRUE(s.pool.NextSlot >= 0 && s.pool.NextSlot < kPoolSize);
    ASSERT_TRUE(s.CamYaw >= -359 && s.CamYaw <= 359) << s.CamYaw;
    ASSERT_TRUE(s.CamDist >= 2000 && s.CamDist <= 6000) << s.CamDist;
    ASSERT_TRUE(IsMode(s.CamMode)) << s.CamMode;
    ASSERT_LE(s.CamTimer, 1.5 * s.CamInterval);
    ASSERT_TRUE(s.LaunchTimer >= 0 && s.LaunchTimer <= s.LaunchMin + s.LaunchSpan)
        << s.LaunchTimer;
    peak = std::max(peak, s.LiveCount);
    if (frame % 8 == 0) {
      for (int i = 0; i < kPoolSize; ++i) {
        const Particle p = s.pool.Get(i);
        if (!s.pool.IsLive(i)) continue;
        ASSERT_TRUE(p.kind >= 1 && p.kind < kKindCount && s.KindSize[p.kind] > 0) << p.kind;
        kindSeen[p.kind] = true;
        ASSERT_TRUE(p.r >= 0 && p.r <= 100 && p.g >= 0 && p.g <= 100 && p.b >= 0 && p.b <= 100);
      }
    }
  }
  for (int i = 0; i < kPoolSize; ++i) {
    ASSERT_TRUE(s.pool.SlotUsed[i] == kSlotLive || s.pool.SlotUsed[i] == kSlotFree);
  }
  for (int k = 1; k < kKindCount; ++k) {
    EXPECT_EQ(kindSeen[k], s.KindSize[k] > 0) << "kind " << k;
  }
  for (int c8 = 0; c8 < kPatternCount; ++c8) {
    EXPECT_GT(s.stats.bursts[c8], 0) << kPatternNames[c8];
  }
  EXPECT_GT(s.stats.smallBursts, 0);
  EXPECT_GT(s.stats.pops, 0);
  RecordProperty("peak_live", peak);
  RecordProperty("dropped", std::to_string(s.pool.Dropped));
}

INSTANTIATE_TEST_SUITE_P(Settings, Soak,
                         testing::Values(SoakCase{"Defaults", {}},
                                         SoakCase{"CrowdedNoBursts", {{"O1", "5"}, {"C2", "0"}}}),
                         [](const testing::TestParamInfo<SoakCase>& param) {
                           return std::string(param.param.name);
                         });

TEST(Soak, TwoScenesWithTheSameSeedAndStepsEndIdentical) {
  Saver a(77, {}), b(77, {});
  SeededRandom stepsA(5), stepsB(5);
  for (int frame = 0; frame < 5000; ++frame) {
    a.Frame(NextStep(stepsA));
    b.Frame(NextStep(stepsB));
  }
  EXPECT_GT(a.scene->stats.launches, 100);
  const Pool& pa = a.scene->pool;
  const Pool& pb = b.scene->pool;
  EXPECT_EQ(std::memcmp(pa.Particles, pb.Particles, sizeof pa.Particles), 0);
  EXPECT_EQ(std::memcmp(pa.SlotUsed, pb.SlotUsed, sizeof pa.SlotUsed), 0);
  EXPECT_EQ(pa.NextSlot, pb.NextSlot);
  EXPECT_EQ(a.scene->CamYaw, b.scene->CamYaw);
  EXPECT_EQ(a.scene->CamDist, b.scene->CamDist);
  EXPECT_EQ(a.scene->LaunchTimer, b.scene->LaunchTimer);
}

}  // namespace
}  // namespace lv
