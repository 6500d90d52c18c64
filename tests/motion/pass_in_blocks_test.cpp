// The pass in blocks must leave exactly what the slot-by-slot pass leaves: every field of every
// slot (free ones too), the live flags, the cursor, the drop count, the live count and the random
// source's position, over a show's run and over pools no show would make.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/errors.h"
#include "base/random.h"
#include "sim/frame_steps.h"
#include "sim/scene.h"
#include "sim/tables.h"

namespace lv {
namespace {

bool MachineRunsBlocks() {
#if defined(__x86_64__) || defined(__i386__)
  return __builtin_cpu_supports("avx2");
#else
  return false;
#endif
}

// The same scene twice, each with a random source of the same seed.
struct Twins {
  explicit Twins(std::uint64_t seed) : randomA(seed), randomB(seed) {
    for (Scene* s : {a.get(), b.get()}) {
      FillKindSize(*s);
      FillPalette(*s);
      s->ShowBursts = 1;
      s->LaunchMin = 20;
      s->LaunchSpan = 40;
      s->CamInterval = 500;
      s->CamTimer = 500;
      s->CamDist = 4000;
    }
  }

  // Both through one pass each; true when both raised the same error.
  bool Pass(std::int16_t step) {
    a->Step = b->Step = step;
    const std::string errorA = ErrorOf(ParticlePass, *a);
    const std::string errorB = ErrorOf(ParticlePassSlotBySlot, *b);
    EXPECT_EQ(errorA, errorB);
    // After an error the pass stops where it is; the slots after the failing one are not compared
    // (the show ends there), what it did before them is.
    if (errorA.empty()) ExpectSamePool();
    EXPECT_EQ(a->pool.NextSlot, b->pool.NextSlot);
    EXPECT_EQ(a->pool.Dropped, b->pool.Dropped);
    EXPECT_EQ(randomA.Next(), randomB.Next());
    return !errorA.empty();
  }

  static std::string ErrorOf(void (*pass)(Scene&), Scene& s) {
    try {
      pass(s);
    } catch (const RuntimeError& e) {
      return e.what();
    }
    return {};
  }

  void ExpectSamePool() {
    for (int i = 0; i < kPoolSize; ++i) {
      const Particle p = a->pool.Get(i), q = b->pool.Get(i);
      ASSERT_EQ(std::memcmp(&p, &q, sizeof p), 0)
          << "slot " << i << ": kind " << q.kind << " life " << q.life << " flag " << q.flag
          << "; x " << p.x << "/" << q.x << " vy " << p.vy << "/" << q.vy << " alpha " << p.alpha
          << "/" << q.alpha << " life " << p.life << "/" << q.life;
      ASSERT_EQ(a->pool.SlotUsed[i], b->pool.SlotUsed[i]) << "slot " << i;
    }
    EXPECT_EQ(a->LiveCount, b->LiveCount);
  }

  SeededRandom randomA, randomB;
  std::unique_ptr<Scene> a = std::make_unique<Scene>(randomA);
  std::unique_ptr<Scene> b = std::make_unique<Scene>(randomB);
};

TEST(PassInBlocks, LeavesWhatTheSlotBySlotPassLeavesThroughAShow) {
  if (!MachineRunsBlocks()) {
    GTEST_SKIP() << "no AVX2: every slot takes the slot-by-slot path";
  }
  for (const std::uint64_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    Twins t(seed);
    SeededRandom steps(seed + 100);
    for (int frame = 0; frame < 2500 && !HasFailure(); ++frame) {
      const auto step = static_cast<std::int16_t>(1 + static_cast<int>(steps.Next() * 4));
      for (Scene* s : {t.a.get(), t.b.get()}) {
        s->Step = step;
        CameraStep(*s);
        LaunchStep(*s);
      }
      t.Pass(step);
    }
    EXPECT_GT(t.a->stats.launches, 40);
  }
}

// Swerving stars pushed towards the end of 16 bits, each followed by a glitter point that draws:
// a push that overflows must raise before the glitter draws, as the slot-by-slot pass does.
TEST(PassInBlocks, ASwervingStarsPushRaisesWhereTheSlotBySlotPassRaisesIt) {
  if (!MachineRunsBlocks()) {
    GTEST_SKIP() << "no AVX2: every slot takes the slot-by-slot path";
  }
  int raised = 0;
  for (int vy = 32690; vy <= 32767; ++vy) {
    for (const std::int16_t kind : {std::int16_t{18}, std::int16_t{19}}) {
      SCOPED_TRACE(testing::Message() << "vy " << vy << ", kind " << kind);
      Twins t(static_cast<std::uint64_t>(vy));
      for (Scene* s : {t.a.get(), t.b.get()}) {
        // Spin angles of 1 radian push vy up by 4 d sin(1)^2 = 14.2 at life 45.
        s->pool.Put(0, Particle{0, 0, 0, 0, static_cast<std::int16_t>(vy), 0, 50, 50, 50, 0, 1,
                                kind, 45, 1, 1});
        s->pool.Put(1, Particle{0, 0, 0, 0, 0, 0, 50, 50, 50, 0, 0, 17, 60, 0, 0});
        s->pool.SlotUsed[0] = s->pool.SlotUsed[1] = kSlotLive;
      }
      raised += t.Pass(3);
      if (HasFailure()) return;
    }
  }
  EXPECT_GT(raised, 0) << "the fastest stars should overflow";
}

// Pools no show makes: every kind and kinds beyond the rules, lives around each threshold, flags
// beyond 0 and 1, fields near the ends of 16 bits, some slots free or marked taken.
struct OddPool {
  const char* name;
  std::int16_t step;
  int fieldReach;  // positions and velocities drawn from -reach..reach
  int lifeLow, lifeHigh;
  bool burstsShown;
};

class PassInBlocksOnOddPools : public testing::TestWithParam<OddPool> {};

TEST_P(PassInBlocksOnOddPools, LeavesWhatTheSlotBySlotPassLeaves) {
  if (!MachineRunsBlocks()) {
    GTEST_SKIP() << "no AVX2: every slot takes the slot-by-slot path";
  }
  const OddPool c = GetParam();
  int raised = 0;
  for (std::uint64_t seed = 1; seed <= 30 && !HasFailure(); ++seed) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    Twins t(seed);
    SeededRandom fill(seed * 7919);
    auto draw = [&](int lo, int hi) {
      return static_cast<std::int16_t>(
          lo + static_cast<int>(fill.Next() * static_cast<float>(hi - lo + 1)));
    };
    for (int i = 0; i < kPoolSize; ++i) {
      const int reach = c.fieldReach;
      const Particle p{draw(-reach, reach),
                       draw(-reach, reach),
                       draw(-reach, reach),
                       draw(-reach, reach),
                       draw(-reach, reach),
                       draw(-reach, reach),
                       draw(0, 100),
                       draw(0, 100),
                       draw(0, 100),
                       draw(-5, 100),
                       draw(0, 3),
                       draw(-2, 23),
                       draw(c.lifeLow, c.lifeHigh),
                       draw(0, 6),
                       draw(0, 6)};
      // A slot marked neither -1 nor 0 is taken for the slot search, yet not live.
      const float u = fill.Next();
      const std::int16_t used = u < 0.8f ? kSlotLive : u < 0.85f ? std::int16_t{1} : kSlotFree;
      for (Scene* s : {t.a.get(), t.b.get()}) {
        s->pool.Put(i, p);
        s->pool.SlotUsed[i] = used;
        s->ShowBursts = c.burstsShown ? 1 : 0;
      }
    }
    t.a->pool.NextSlot = t.b->pool.NextSlot = draw(0, kPoolSize - 1);
    for (int pass = 0; pass < 3 && !HasFailure(); ++pass) {
      if (t.Pass(c.step)) {
        ++raised;
        break;
      }
    }
  }
  if (c.fieldReach > 30000) {
    EXPECT_GT(raised, 0) << "the wide pools should reach the overflow";
  } else {
    EXPECT_EQ(raised, 0) << "the narrow pools are to be compared whole";
  }
}

INSTANTIATE_TEST_SUITE_P(Pools, PassInBlocksOnOddPools,
                         testing::ValuesIn(std::vector<OddPool>{
                             {"short_lives", 1, 2000, -3, 60, true},
                             {"lives_near_the_push", 3, 2000, 25, 55, true},
                             {"long_lives_step_4", 4, 2000, 6500, 6600, true},
                             {"bursts_hidden", 2, 2000, -2, 30, false},
                             {"step_7", 7, 1500, -3, 120, true},
                             {"near_the_ends_of_16_bits", 1, 32767, -32768, 32767, true},
                         }),
                         [](const testing::TestParamInfo<OddPool>& pool) {
                           return std::string(pool.param.name);
                         });

}  // namespace
}  // namespace lv
