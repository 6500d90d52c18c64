#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ostream>
#include <vector>

#include "base/errors.h"
#include "base/numbers.h"
#include "sim/frame_steps.h"
#include "sky.h"

namespace lv {
namespace {

using test::Sky;

// --- Shells -----------------------------------------------------------------------------

struct ShellCase {
  std::int16_t kind, vy, step;
  std::int16_t y, vyAfter, alpha;  // y moves from 1000 by the velocity before the rules
  bool bursts;
};

class ShellUpdate : public testing::TestWithParam<ShellCase> {};

TEST_P(ShellUpdate, MovesSlowsAndBurstsInTheUpdateItsClimbEnds) {
  const ShellCase c = GetParam();
  SeededRandom random(11);  // the burst patterns and the spark trail draw freely
  Sky sky(random);
  sky.s.step = c.step;
  sky.s.pool.nextSlot = 100;
  sky.Put(0, {.y = 1000, .vy = c.vy, .kind = c.kind});
  ParticlePass(sky.s);
  const Particle p = sky.s.pool.Get(0);
  EXPECT_EQ(p.y, c.y);
  EXPECT_EQ(p.vy, c.vyAfter);
  EXPECT_EQ(p.alpha, c.alpha);
  // Only BurstShell frees a shell.
  EXPECT_EQ(!sky.s.pool.IsLive(0), c.bursts);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShellUpdate,
                         testing::ValuesIn(std::vector<ShellCase>{
                             {1, -8, 1, 999, 2, -2, true},  // R(-7.84 + 10) = 2
                             {2, -8, 1, 999, 2, -2, true},
                             {3, -5, 1, 1000, 5, -5, true},     // y R(999.5) = 1000
                             {1, -10, 1, 999, 0, 0, false},     // vy 0 is not past the top
                             {1, -20, 1, 998, -10, 10, false},  // R(-9.6)
                             {1, -800, 2, 840, -748, 748, false},
                         }));

TEST(ShellWithTrail, ShedsOneSparkAtItsNewPositionInARowZeroToThreeColour) {
  struct Case {
    std::int16_t nextSlot;
    int sparkSlot;
    bool updatedThisPass;  // a slot above the shell's is reached later in the same pass
  };
  for (const Case c : {Case{0, 0, false}, Case{6, 6, true}}) {
    SCOPED_TRACE(c.sparkSlot);
    ScriptedRandom random{0.5f, 0.0f, 0.5f, 0.75f};  // row R(1.5) = 2; u1, u2, u3
    Sky sky(random);
    sky.s.pool.nextSlot = c.nextSlot;
    sky.Put(5, {.y = 2000, .vy = -1000, .kind = 2});
    ParticlePass(sky.s);
    EXPECT_EQ(random.Left(), 0u);
    const Particle spark = sky.s.pool.Get(c.sparkSlot);
    ASSERT_TRUE(sky.s.pool.IsLive(c.sparkSlot));
    EXPECT_EQ(spark.kind, 15);
    EXPECT_EQ(spark.flag, 0);
    EXPECT_EQ(spark.r, 50);
    EXPECT_EQ(spark.g, 100);
    EXPECT_EQ(spark.b, 50);
    EXPECT_EQ(spark.y, 1900);
    if (c.updatedThisPass) {
      EXPECT_EQ(sky.s.liveCount, 2);
      EXPECT_EQ(spark.x, -3);  // moved by (-30, 0, 15) / 10, then slowed by 0.94
      EXPECT_EQ(spark.z, 2);
      EXPECT_EQ(spark.vx, -28);
      EXPECT_EQ(spark.vy, 2);
      EXPECT_EQ(spark.vz, 14);
      EXPECT_EQ(spark.alpha, 60);
      EXPECT_EQ(spark.life, 29);
    } else {
      EXPECT_EQ(sky.s.liveCount, 1);
      EXPECT_EQ(spark.x, 0);
      EXPECT_EQ(spark.vx, -30);
      EXPECT_EQ(spark.vy, 0);
      EXPECT_EQ(spark.vz, 15);
      EXPECT_EQ(spark.life, 30);
    }
  }
}

TEST(ShellCastingOff, PlacesOneKind12AtSeventyPercentOfItsNewVelocityOnItsFirstUpdate) {
  ScriptedRandom random{0.5f, 0.9f};  // one row pick per update
  Sky sky(random);
  sky.Put(5, {.y = 2000, .vx = 100, .vy = -1000, .vz = -50, .kind = 3});
  ParticlePass(sky.s);
  const Particle star = sky.s.pool.Get(0);
  ASSERT_TRUE(sky.s.pool.IsLive(0));
  EXPECT_EQ(star.kind, 12);
  EXPECT_EQ(star.life, 2);
  EXPECT_EQ(star.x, 10);
  EXPECT_EQ(star.y, 1900);
  EXPECT_EQ(star.z, -5);
  EXPECT_EQ(star.vx, 69);    // 0.7 * 98
  EXPECT_EQ(star.vy, -679);  // 0.7 * -970
  EXPECT_EQ(star.vz, -34);   // 0.7 * -49
  EXPECT_EQ(star.g, 100);    // row 2
  EXPECT_EQ(sky.s.pool.Get(5).life, 1);

  ParticlePass(sky.s);
  EXPECT_EQ(random.Left(), 0u);  // the pick is drawn again, the star is not
  EXPECT_EQ(sky.CountLive(12), 1);
}

// --- Drag, gravity, fading and ends -----------------------------------------------------

struct DragCase {
  std::int16_t kind, step, vx, vy, vz;
  std::int16_t vxAfter, vyAfter, vzAfter;
};

class DragAndGravity : public testing::TestWithParam<DragCase> {};

TEST_P(DragAndGravity, UseTheKindsFactorToThePowerStepAndGravityTimesStep) {
  const DragCase c = GetParam();
  ScriptedRandom random{0.5f, 0.5f};  // kinds 16 and 17 draw; neither sheds at 0.5
  Sky sky(random);
  sky.s.step = c.step;
  sky.Put(0, {.vx = c.vx, .vy = c.vy, .vz = c.vz, .kind = c.kind, .life = 100});
  ParticlePass(sky.s);
  const Particle p = sky.s.pool.Get(0);
  EXPECT_EQ(p.vx, c.vxAfter);
  EXPECT_EQ(p.vy, c.vyAfter);
  EXPECT_EQ(p.vz, c.vzAfter);
}

INSTANTIATE_TEST_SUITE_P(Cases, DragAndGravity,
                         testing::ValuesIn(std::vector<DragCase>{
                             {1, 1, 100, -800, 30, 98, -774, 29},
                             {11, 2, 100, 100, 10, 90, 96, 9},   // 0.9025; G 6
                             {12, 4, 100, 100, 0, 81, 93, 0},    // 0.95^4 = 0.8145...
                             {15, 3, 100, 0, -100, 83, 6, -83},  // 0.94^3 = 0.8306...
                             {16, 1, 50, 10, 30, 48, 16, 28},    // 47.5, 15.5, 28.5: to even
                             {19, 1, 10, 10, 10, 10, 12, 10},    // 12.5 goes to 12
                             {20, 1, 50, 0, 0, 47, 2, 0},
                             {17, 3, 40, -40, 7, 40, -40, 7},  // glitter points stay put
                             {7, 3, 40, -40, 7, 40, -40, 7},   // so do flashes
                         }));

// The pass against the motion rules worked out here, for every 16-bit velocity: position
// R(x + (v / 10) Step) from the old velocity, then R(p v) across and R(p v + G) down, with
// p = f^Step and G = g Step. Positions are spread so that ties fall on even and odd ones.
struct MotionRuleCase {
  std::int16_t kind;
  double f;
  std::int16_t g;
  friend void PrintTo(const MotionRuleCase& c, std::ostream* os) { *os << "kind " << c.kind; }
};

class MotionRules : public testing::TestWithParam<MotionRuleCase> {};

TEST_P(MotionRules, HoldBitForBitForEveryVelocityAndStep) {
  const MotionRuleCase c = GetParam();
  ScriptedRandom random;  // none of these kinds draws
  Sky sky(random);
  for (const int frameStep : {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 13, 15, 25}) {
    SCOPED_TRACE(testing::Message() << "Step " << frameStep);
    const auto step = static_cast<std::int16_t>(frameStep);
    sky.s.step = step;
    const double p = std::pow(c.f, step);
    const auto gravity = static_cast<std::int16_t>(c.g * step);
    for (int first = -32768; first < 32768; first += kPoolSize) {
      std::vector<Particle> before(kPoolSize);
      for (int i = 0; i < kPoolSize; ++i) {
        const int v = first + i;
        const auto x = static_cast<std::int16_t>((v * 40503) % 16384);
        const Particle q = test::Fields{.x = x,
                                        .y = static_cast<std::int16_t>(x ^ 0x155),
                                        .z = static_cast<std::int16_t>(-x),
                                        .vx = static_cast<std::int16_t>(v),
                                        .vy = static_cast<std::int16_t>(~v),
                                        .vz = static_cast<std::int16_t>(v * 3),
                                        .kind = c.kind,
                                        .life = 30000};
        const auto fits = [&](std::int16_t at, std::int16_t by) {
          return std::abs(at + (by / 10.0) * step) < 32767;
        };
        // A shell must keep climbing, or it bursts: only its rising velocities.
        const bool climbs = c.kind != 1 || R16(p * q.vy + gravity) <= 0;
        const bool live = climbs && fits(q.x, q.vx) && fits(q.y, q.vy) && fits(q.z, q.vz);
        before[i] = q;
        sky.s.pool.At(i) = q;
        sky.s.pool.slotUsed[i] = live ? kSlotLive : kSlotFree;
      }
      ParticlePass(sky.s);
      for (int i = 0; i < kPoolSize; ++i) {
        if (!sky.s.pool.IsLive(i)) continue;
        const Particle& q = before[i];
        const Particle now = sky.s.pool.Get(i);
        ASSERT_EQ(now.x, R16(q.x + (q.vx / 10.0) * step)) << "vx " << q.vx << ", x " << q.x;
        ASSERT_EQ(now.y, R16(q.y + (q.vy / 10.0) * step)) << "vy " << q.vy << ", y " << q.y;
        ASSERT_EQ(now.z, R16(q.z + (q.vz / 10.0) * step)) << "vz " << q.vz << ", z " << q.z;
        ASSERT_EQ(now.vx, R16(p * q.vx)) << "vx " << q.vx;
        ASSERT_EQ(now.vy, R16(p * q.vy + gravity)) << "vy " << q.vy;
        ASSERT_EQ(now.vz, R16(p * q.vz)) << "vz " << q.vz;
        ASSERT_EQ(now.r, q.r);
        ASSERT_EQ(now.g, q.g);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, MotionRules,
                         testing::Values(MotionRuleCase{1, 0.98, 10}, MotionRuleCase{11, 0.95, 3},
                                         MotionRuleCase{15, 0.94, 2}, MotionRuleCase{4, 1.0, 0},
                                         MotionRuleCase{9, 1.0, 0}));

struct FadeCase {
  std::int16_t kind, life, step;
  std::int16_t alpha, lifeAfter;
  bool live;
};

class FadeAndLife : public testing::TestWithParam<FadeCase> {};

TEST_P(FadeAndLife, AlphaFollowsLifeAndTheSlotIsFreedBelowZero) {
  const FadeCase c = GetParam();
  ScriptedRandom random{0.5625f, 0.5f};  // kind 17: alpha R(4 life 0.5625), no flash
  Sky sky(random);
  sky.s.step = c.step;
  sky.Put(0, {.kind = c.kind, .life = c.life});
  ParticlePass(sky.s);
  const Particle p = sky.s.pool.Get(0);
  EXPECT_EQ(p.alpha, c.alpha);
  EXPECT_EQ(p.life, c.lifeAfter);
  EXPECT_EQ(sky.s.pool.IsLive(0), c.live);
}

INSTANTIATE_TEST_SUITE_P(Cases, FadeAndLife,
                         testing::ValuesIn(std::vector<FadeCase>{
                             {11, 30, 1, 60, 29, true},
                             {11, 0, 1, 0, -1, false},
                             {15, 2, 2, 4, 0, true},
                             {15, 1, 2, 2, -1, false},
                             {20, 5, 1, 50, 4, true},
                             {12, 1, 1, 32, 0, true},
                             {13, 10, 3, 50, 7, true},
                             {14, 30, 1, 75, 29, true},
                             {18, 60, 2, 120, 58, true},
                             {16, 52, 3, 100, 51, true},  // life counts frames, not ticks
                             {16, 50, 1, 100, 49, true},
                             {16, 49, 3, 98, 48, true},
                             {16, 0, 1, 0, -1, false},
                             {17, 10, 2, 22, 8, true},              // R(22.5) = 22
                             {17, 14, 1, 32, 13, true},             // R(31.5) = 32
                             {17, 16384, 1, 0, 16383, true},        // 4 life wraps to 0
                             {17, -8192, 1, -18432, -8193, false},  // and to -32768
                         }));

TEST(ColourChangingStar, FadesByTwoAndAHalfAndTakesItsRowAtLife24) {
  ScriptedRandom random;
  Sky sky(random);
  sky.Put(0, {.r = 100, .g = 50, .b = 50, .flag = 4, .kind = 14, .life = 30});
  const std::int16_t alphas[] = {75, 72, 70, 68, 65, 62};  // R(72.5) = 72, R(67.5) = 68
  for (int update = 0; update < 6; ++update) {
    ParticlePass(sky.s);
    const Particle p = sky.s.pool.Get(0);
    EXPECT_EQ(p.alpha, alphas[update]) << "update " << update + 1;
    const bool yellow = p.life <= 24;  // row 4: 100, 100, 50
    EXPECT_EQ(p.g, yellow ? 100 : 50) << "life " << p.life;
    EXPECT_EQ(p.b, 50);
  }
  EXPECT_EQ(sky.s.pool.Get(0).life, 24);
}

struct SecondBurstCase {
  std::int16_t kind, flashKind;  // SmallFire leaves a medium flash, the pop a small one
};

class SecondBurst : public testing::TestWithParam<SecondBurstCase> {};

TEST_P(SecondBurst, StarPlacedWithLife2BurstsInItsThirdUpdate) {
  const SecondBurstCase c = GetParam();
  SeededRandom random(5);
  Sky sky(random);
  sky.Put(1000, {.kind = c.kind, .life = 2});
  ParticlePass(sky.s);
  ParticlePass(sky.s);
  EXPECT_TRUE(sky.s.pool.IsLive(1000));
  EXPECT_EQ(sky.s.pool.Get(1000).life, 0);
  ParticlePass(sky.s);
  EXPECT_FALSE(sky.s.pool.IsLive(1000));
  // The burst went into the slots from 0 on, below the star: not yet updated.
  EXPECT_EQ(sky.CountLive(c.flashKind, 0, 1000), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, SecondBurst,
                         testing::Values(SecondBurstCase{12, 8}, SecondBurstCase{13, 9}));

// --- Flashes ----------------------------------------------------------------------------

struct FlashCase {
  std::int16_t kind, showBursts, life, step;
  int freedByUpdate;  // 0: still live after five updates
};

class FlashLife : public testing::TestWithParam<FlashCase> {};

TEST_P(FlashLife, CountsFramesAndIsFreedOnlyWhenLifeReachesExactlyZero) {
  const FlashCase c = GetParam();
  ScriptedRandom random;
  Sky sky(random);
  sky.s.showBursts = c.showBursts;
  sky.s.step = c.step;
  sky.Put(0, {.kind = c.kind, .life = c.life});
  for (int update = 1; update <= 5; ++update) {
    ParticlePass(sky.s);
    const Particle p = sky.s.pool.Get(0);
    EXPECT_EQ(p.alpha, 100) << "update " << update;
    EXPECT_EQ(p.life, c.life - update) << "update " << update;
    EXPECT_EQ(sky.s.pool.IsLive(0), c.freedByUpdate == 0 || update < c.freedByUpdate)
        << "update " << update;
    if (!sky.s.pool.IsLive(0)) break;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, FlashLife,
                         testing::ValuesIn(std::vector<FlashCase>{
                             {7, 1, 2, 1, 2},
                             {8, 1, 2, 3, 2},  // per frame whatever Step is
                             {9, 0, 2, 1, 1},
                             {7, 1, 3, 1, 3},
                             {9, 1, 0, 1, 0},  // -1, -2, ...: never exactly 0 again
                         }));

struct BurstFlashCase {
  std::int16_t showBursts;
  int shellSlot;
  std::int16_t nextSlot;
  bool liveAfterPass;
  std::int16_t lifeAfterPass;
};

class BurstFlash : public testing::TestWithParam<BurstFlashCase> {};

TEST_P(BurstFlash, PlacedBelowTheShellWaitsForTheNextPassAboveItIsUpdatedAtOnce) {
  const BurstFlashCase c = GetParam();
  SeededRandom random(3);
  Sky sky(random);
  sky.s.showBursts = c.showBursts;
  sky.s.pool.nextSlot = c.nextSlot;
  sky.Put(c.shellSlot, {.y = 1000, .vy = -8, .kind = 1});
  ParticlePass(sky.s);
  ASSERT_FALSE(sky.s.pool.IsLive(c.shellSlot));
  int flash = -1;  // every pattern places one large flash; the rest of the pool was empty
  for (int i = 0; i < kPoolSize; ++i) {
    if (i != c.shellSlot && sky.s.pool.Get(i).kind == 7) flash = i;
  }
  ASSERT_GE(flash, 0) << "the burst placed no flash";
  EXPECT_EQ(flash < c.shellSlot, c.nextSlot < c.shellSlot);
  EXPECT_EQ(sky.s.pool.IsLive(flash), c.liveAfterPass);
  EXPECT_EQ(sky.s.pool.Get(flash).life, c.lifeAfterPass);
  if (c.showBursts == 0 && c.liveAfterPass) {
    ParticlePass(sky.s);  // drawn once, then gone
    EXPECT_FALSE(sky.s.pool.IsLive(flash));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, BurstFlash,
                         testing::ValuesIn(std::vector<BurstFlashCase>{
                             {1, 1000, 0, true, 2},
                             {1, 0, 1, true, 1},
                             {0, 1000, 0, true, 2},
                             {0, 0, 1, false, 1},
                         }));

// --- Glitter ----------------------------------------------------------------------------

struct GlitterCase {
  float u, w;
  int draws;
  std::int16_t glitterLife;  // -1: none placed
};

class GlitterStar : public testing::TestWithParam<GlitterCase> {};

TEST_P(GlitterStar, ShedsAGlitterPointAtRestWithUpToLifePlus30) {
  const GlitterCase c = GetParam();
  ScriptedRandom random{c.u, c.w};
  Sky sky(random);
  sky.Put(5, {.x = 10, .y = 20, .z = 30, .r = 50, .g = 100, .b = 100, .kind = 16, .life = 61});
  ParticlePass(sky.s);
  EXPECT_EQ(random.Used(), static_cast<std::size_t>(c.draws));
  if (c.glitterLife < 0) {
    EXPECT_EQ(sky.CountLive(17), 0);
    return;
  }
  const Particle g = sky.s.pool.Get(0);
  ASSERT_TRUE(sky.s.pool.IsLive(0));
  EXPECT_EQ(g.kind, 17);
  EXPECT_EQ(g.life, c.glitterLife);
  EXPECT_EQ(g.x, 10);
  EXPECT_EQ(g.z, 30);
  EXPECT_EQ(g.vy, 0);
  EXPECT_EQ(g.g, 100);
  EXPECT_EQ(g.b, 100);
}

INSTANTIATE_TEST_SUITE_P(Cases, GlitterStar,
                         testing::ValuesIn(std::vector<GlitterCase>{
                             {0.05f, 0.5f, 2, 46},  // R(91 * 0.5) = R(45.5) = 46
                             {0.05f, 0.25f, 2, 23},
                             {0.1f, 0.5f, 1, -1},  // 0.1f lies above 0.1
                         }));

struct GlitterFlashCase {
  float u;
  bool flash;
};

class GlitterPointFlash : public testing::TestWithParam<GlitterFlashCase> {};

TEST_P(GlitterPointFlash, PlacesASmallFlashBelowOneHundredthAndAFlashAheadIsUpdatedAtOnce) {
  const GlitterFlashCase c = GetParam();
  ScriptedRandom random{0.5f, c.u};
  Sky sky(random);
  sky.s.pool.nextSlot = 11;
  sky.Put(10, {.x = 7, .r = 100, .g = 50, .b = 100, .kind = 17, .life = 10});
  ParticlePass(sky.s);
  EXPECT_EQ(sky.s.pool.IsLive(11), c.flash);
  EXPECT_EQ(sky.s.liveCount, c.flash ? 2 : 1);
  if (!c.flash) return;
  const Particle f = sky.s.pool.Get(11);
  EXPECT_EQ(f.kind, 9);
  EXPECT_EQ(f.x, 7);
  EXPECT_EQ(f.b, 100);
  EXPECT_EQ(f.life, 1);  // placed with 2 and already updated in this pass
  EXPECT_EQ(f.alpha, 100);
}

INSTANTIATE_TEST_SUITE_P(Cases, GlitterPointFlash,
                         testing::ValuesIn(std::vector<GlitterFlashCase>{
                             {0.005f, true},
                             {0.01f, true},  // 0.01f is just below 0.01: compared in double
                             {0.0100001f, false},
                         }));

// --- Swerving stars ---------------------------------------------------------------------

struct PushCase {
  std::int16_t step;
  std::int16_t vx, vy, vz;
};

class SwervePush : public testing::TestWithParam<PushCase> {};

TEST_P(SwervePush, AtLife49DrawsTheSpinAnglesAndPushesOncePerFrame) {
  const PushCase c = GetParam();
  ScriptedRandom random{0.16f, 0.8f};  // spinA R(1.005) = 1, spinB R(5.03) = 5
  Sky sky(random);
  sky.s.step = c.step;
  sky.Put(0, {.vx = 100, .vy = -50, .vz = 20, .kind = 18, .life = 49});
  ParticlePass(sky.s);
  const Particle p = sky.s.pool.Get(0);
  EXPECT_EQ(p.flag, 1);
  EXPECT_EQ(p.spinA, 1);
  EXPECT_EQ(p.spinB, 5);
  // Push with d = 9 to (81, -79, 23), then drag and gravity for Step ticks.
  EXPECT_EQ(p.vx, c.vx);
  EXPECT_EQ(p.vy, c.vy);
  EXPECT_EQ(p.vz, c.vz);
  EXPECT_EQ(p.alpha, 98);
}

INSTANTIATE_TEST_SUITE_P(Cases, SwervePush,
                         testing::Values(PushCase{1, 77, -72, 22}, PushCase{2, 73, -65, 21}));

// The spins the pass draws are whole radians 0..6; any others a slot holds push by their own sine
// and cosine just the same.
struct OddSpinCase {
  std::int16_t spinA, spinB;
  std::int16_t vx, vy, vz;
};

class SwerveOddSpins : public testing::TestWithParam<OddSpinCase> {};

TEST_P(SwerveOddSpins, PushByTheSineAndCosineOfTheAnglesHeld) {
  const OddSpinCase c = GetParam();
  ScriptedRandom random;
  Sky sky(random);
  sky.Put(0, {.vx = 100, .flag = 1, .kind = 18, .life = 45, .spinA = c.spinA, .spinB = c.spinB});
  ParticlePass(sky.s);
  const Particle p = sky.s.pool.Get(0);
  EXPECT_EQ(p.vx, c.vx);
  EXPECT_EQ(p.vy, c.vy);
  EXPECT_EQ(p.vz, c.vz);
}

// d = 5: spins -2 and 9 push (100, 0, 0) to (97, -7, -5), spins 7 and -1 to (87, -11, 3); then
// the star's drag 0.95 and gravity 3.
INSTANTIATE_TEST_SUITE_P(Cases, SwerveOddSpins,
                         testing::Values(OddSpinCase{-2, 9, 92, -4, -5},
                                         OddSpinCase{7, -1, 83, -7, 3}));

struct TrailCase {
  std::int16_t kind, step, life;
  std::vector<std::int16_t> shedAt;
};

class SwerveTrail : public testing::TestWithParam<TrailCase> {};

TEST_P(SwerveTrail, ShedsATrailSparkAtEveryEvenLifeFrom48To32) {
  const TrailCase& c = GetParam();
  ScriptedRandom random{0.16f, 0.8f};
  random.Append(4 * c.shedAt.size(), 0.5f);  // row, u1, u2, u3 per spark
  Sky sky(random);
  sky.s.step = c.step;
  sky.Put(2000, {.kind = c.kind, .life = c.life});
  std::vector<std::int16_t> shedAt;
  while (sky.s.pool.IsLive(2000)) {
    const std::int16_t life = sky.s.pool.Get(2000).life;
    ParticlePass(sky.s);
    // A new spark sits below the star, not yet updated: life 10.
    for (int i = 0; i < 2000; ++i) {
      const Particle q = sky.s.pool.Get(i);
      if (sky.s.pool.IsLive(i) && q.kind == 20 && q.life == 10) shedAt.push_back(life);
    }
  }
  EXPECT_EQ(shedAt, c.shedAt);
  EXPECT_EQ(random.Left(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, SwerveTrail,
                         testing::ValuesIn(std::vector<TrailCase>{
                             {19, 1, 60, {48, 46, 44, 42, 40, 38, 36, 34, 32}},
                             {19, 2, 59, {}},  // odd lives only
                             {18, 1, 60, {}},
                         }));

// --- Everything else --------------------------------------------------------------------

class KindWithoutRules : public testing::TestWithParam<std::int16_t> {};

TEST_P(KindWithoutRules, DriftsAtConstantVelocityAndIsNeverFreed) {
  ScriptedRandom random;  // and draws nothing
  Sky sky(random);
  sky.Put(0, {.vx = 20, .vy = -30, .vz = 10, .alpha = 77, .kind = GetParam(), .life = 5});
  for (int frame = 0; frame < 1000; ++frame) ParticlePass(sky.s);
  const Particle p = sky.s.pool.Get(0);
  EXPECT_TRUE(sky.s.pool.IsLive(0));
  EXPECT_EQ(sky.s.liveCount, 1);
  EXPECT_EQ(p.x, 2000);
  EXPECT_EQ(p.y, -3000);
  EXPECT_EQ(p.z, 1000);
  EXPECT_EQ(p.vx, 20);
  EXPECT_EQ(p.vy, -30);
  EXPECT_EQ(p.alpha, 77);
  EXPECT_EQ(p.life, 5);
}

INSTANTIATE_TEST_SUITE_P(Kinds, KindWithoutRules, testing::Values(0, 4, 5, 6, 10, 21, -1, 300));

// Only -1 is live: a slot marked with another non-zero value is taken for the slot search, yet
// the pass neither counts it nor moves it nor runs its rules.
TEST(ParticlePass, ASlotMarkedNeitherLiveNorFreeIsLeftAsItIs) {
  ScriptedRandom random;
  Sky sky(random);
  sky.Put(0, {.vx = 20, .kind = 11, .life = 30});
  sky.s.pool.slotUsed[0] = 1;
  sky.Put(1, {.vx = 20, .kind = 11, .life = 30});
  ParticlePass(sky.s);
  EXPECT_EQ(sky.s.liveCount, 1);
  const Particle left = sky.s.pool.Get(0), moved = sky.s.pool.Get(1);
  EXPECT_EQ(left.x, 0);
  EXPECT_EQ(left.vx, 20);
  EXPECT_EQ(left.life, 30);
  EXPECT_EQ(sky.s.pool.slotUsed[0], 1);
  EXPECT_EQ(moved.x, 2);
  EXPECT_EQ(moved.life, 29);
}

TEST(ParticlePass, APositionOutsideSixteenBitsRaisesTheOverflowError) {
  ScriptedRandom random;
  Sky sky(random);
  sky.Put(0, {.x = 32767, .vx = 10, .kind = 4});
  EXPECT_THROW(ParticlePass(sky.s), OverflowError);
}

// The error comes from the field that does not fit, with the fields before it stored and the
// ones after it, the velocities among them, untouched; earlier slots are fully updated.
TEST(ParticlePass, AnOverflowingPositionLeavesTheFieldsBeforeItStoredAndTheRestAsTheyWere) {
  for (const std::int16_t step : {std::int16_t{1}, std::int16_t{5}}) {
    SCOPED_TRACE(testing::Message() << "Step " << step);
    ScriptedRandom random;
    Sky sky(random);
    sky.s.step = step;
    sky.Put(3, {.vx = 20, .vy = 20, .kind = 11, .life = 50});
    sky.Put(7,
            {.x = 5, .y = -5, .z = 32760, .vx = 10, .vy = -10, .vz = 80, .kind = 11, .life = 50});
    EXPECT_THROW(ParticlePass(sky.s), OverflowError);
    const Particle earlier = sky.s.pool.Get(3);
    EXPECT_EQ(earlier.x, 2 * step);
    EXPECT_EQ(earlier.life, 50 - step);
    const Particle p = sky.s.pool.Get(7);
    EXPECT_EQ(p.x, 5 + step);
    EXPECT_EQ(p.y, -5 - step);
    EXPECT_EQ(p.z, 32760);
    EXPECT_EQ(p.vx, 10);
    EXPECT_EQ(p.vz, 80);
    EXPECT_EQ(p.life, 50);
  }
}

// A swerving star whose push takes vy past 16 bits: vx is pushed and stored, then the error comes
// from vy, and vy and vz keep the values the move left them (no drag).
TEST(ParticlePass, AnOverflowingPushStoresTheFieldsBeforeItAndRaisesTheOverflowError) {
  ScriptedRandom random;
  Sky sky(random);
  // life 45: d = 5; spins 1 and 1 push (9.09, 14.16, 2.70).
  sky.Put(
      0,
      {.vx = 100, .vy = 32760, .vz = 7, .flag = 1, .kind = 18, .life = 45, .spinA = 1, .spinB = 1});
  EXPECT_THROW(ParticlePass(sky.s), OverflowError);
  const Particle p = sky.s.pool.Get(0);
  EXPECT_EQ(p.vx, 109);
  EXPECT_EQ(p.vy, 32760);
  EXPECT_EQ(p.vz, 7);
  EXPECT_EQ(p.life, 45);
}

}  // namespace
}  // namespace lv
