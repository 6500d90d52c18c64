// BurstShell, SmallBurst and Pop: which pattern runs, what it is handed, when the bursting slot
// is freed, what a full pool does, and the odds of BurstShell's choices.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "burst_fixture.h"
#include "sim/bursts/bursts.h"
#include "sim/bursts/patterns.h"

namespace lv::test {
namespace {

using Pattern = void (*)(Scene&, const BurstPoint&);
using Entry = void (*)(Scene&, int);

struct EntryCase {
  const char* name;
  Entry entry;
  std::int16_t kind;        // of the bursting particle
  std::vector<float> lead;  // the entry's own draws before the pattern's
  Pattern pattern;          // what the entry must run, with the same draws
  int draws;                // the pattern's draws when every Rnd is 0.5
  int placed;               // and the particles it then places
  std::int64_t (*counter)(const SceneStats&);
};

// A shell (or a kind 12 star) at kShell in slot 3, with the search starting on it.
constexpr int kSlot = 3;
Particle Burster(std::int16_t kind) {
  Particle p{};
  p.x = 120, p.y = -800, p.z = -40, p.vx = 7, p.vy = 3, p.vz = -5;
  p.r = 100, p.g = 50, p.b = 50, p.kind = kind, p.life = 9, p.flag = 1;
  return p;
}

class Entries : public BurstTest, public ::testing::WithParamInterface<EntryCase> {
 protected:
  void Prepare(Scene& sc, ScriptedRandom& r) {
    const EntryCase& c = GetParam();
    sc.pool.At(kSlot) = Burster(c.kind);
    sc.pool.slotUsed[kSlot] = kSlotLive;
    sc.pool.nextSlot = kSlot;
    for (float v : c.lead) r.Append(v);
    r.Append(static_cast<std::size_t>(c.draws), 0.5f);
  }
};

TEST_P(Entries, RunTheirPatternOnTheBurstersFieldsThenFreeItsUntouchedSlot) {
  const EntryCase& c = GetParam();
  Prepare(s, rnd);
  const Particle burster = s.pool.Get(kSlot);
  c.entry(s, kSlot);
  EXPECT_EQ(rnd.Left(), 0u);
  EXPECT_FALSE(s.pool.IsLive(kSlot));
  EXPECT_EQ(s.pool.Get(kSlot), burster);  // no star landed in the live slot
  EXPECT_EQ(c.counter(s.stats), 1);

  // The same pattern called directly on the burster's six numbers places the same burst.
  ScriptedRandom direct;
  auto twin = std::make_unique<Scene>(direct);
  FillKindSize(*twin);
  FillPalette(*twin);
  direct.Append(static_cast<std::size_t>(c.draws), 0.5f);
  twin->pool.slotUsed[kSlot] = kSlotLive;
  twin->pool.nextSlot = kSlot;
  c.pattern(*twin, kShell);  // the burster's x, y, z, vx, vy, vz
  std::vector<Particle> want;
  for (int i = 0; i < kPoolSize; ++i) {
    if (i != kSlot && twin->pool.IsLive(i)) want.push_back(twin->pool.Get(i));
  }
  EXPECT_EQ(static_cast<int>(want.size()), c.placed);
  EXPECT_EQ(Placed(), want);
}

TEST_P(Entries, OnAFullPoolDropEverythingAndFreeOnlyTheBurster) {
  const EntryCase& c = GetParam();
  for (auto& used : s.pool.slotUsed) used = kSlotLive;
  Prepare(s, rnd);
  s.pool.nextSlot = 1000;
  auto before = std::make_unique<Pool>(s.pool);
  c.entry(s, kSlot);
  EXPECT_EQ(rnd.Left(), 0u);
  EXPECT_EQ(s.pool.dropped, c.placed);
  EXPECT_FALSE(s.pool.IsLive(kSlot));
  for (int i = 0; i < kPoolSize; ++i) {
    if (i != kSlot) {
      ASSERT_TRUE(s.pool.IsLive(i)) << i;
    }
  }
  EXPECT_EQ(std::memcmp(s.pool.particles, before->particles, sizeof s.pool.particles), 0);
}

template <int PatternNumber>
std::int64_t Bursts(const SceneStats& st) {
  return st.bursts[PatternNumber];
}

// With every draw 0.5: NormalFire is all kind 19 (t = 3), SpFire1 throws 21 stars (E = 20),
// TypeFire gets choice 1 from the 0.75 draw, DoubleFire1's inner sphere is kind 12.
INSTANTIATE_TEST_SUITE_P(
    Dispatch, Entries,
    ::testing::Values(
        EntryCase{
            "BurstShell_0_NormalFire", BurstShell, 2, {0.5f / 8}, NormalFire, 91, 86, Bursts<0>},
        EntryCase{
            "BurstShell_1_NormalFire2", BurstShell, 2, {1.5f / 8}, NormalFire2, 173, 86, Bursts<1>},
        EntryCase{"BurstShell_2_SpFire1", BurstShell, 2, {2.5f / 8}, SpFire1, 86, 22, Bursts<2>},
        EntryCase{"BurstShell_3_MixFire1", BurstShell, 2, {3.5f / 8}, MixFire1, 174, 86, Bursts<3>},
        EntryCase{"BurstShell_4_SpFire2", BurstShell, 2, {4.5f / 8}, SpFire2, 173, 86, Bursts<4>},
        EntryCase{"BurstShell_5_TypeFire",
                  BurstShell,
                  2,
                  {5.5f / 8, 0.75f},
                  [](Scene& sc, const BurstPoint& o) { TypeFire(sc, o, 1); },
                  112,
                  106,
                  Bursts<5>},
        EntryCase{"BurstShell_6_TypeFire2",
                  BurstShell,
                  2,
                  {6.5f / 8, 0.25f},
                  [](Scene& sc, const BurstPoint& o) { TypeFire2(sc, o, 0); },
                  89,
                  86,
                  Bursts<6>},
        EntryCase{"BurstShell_7_DoubleFire1",
                  BurstShell,
                  2,
                  {7.5f / 8},
                  DoubleFire1,
                  160,
                  148,
                  Bursts<7>},
        EntryCase{"SmallBurst_SmallFire",
                  SmallBurst,
                  12,
                  {},
                  SmallFire,
                  25,
                  22,
                  [](const SceneStats& st) { return st.smallBursts; }}),
    [](const auto& row) { return std::string(row.param.name); });

// ---- Pop ----

struct PopCase {
  float a1, a2;  // fractions of 6.28318
  Offset first, second;
};

class Pops : public BurstTest, public ::testing::WithParamInterface<PopCase> {};

TEST_P(Pops, TwoMirroredSparksThenTheSmallFlash) {
  const PopCase& c = GetParam();
  s.pool.At(10) = Burster(13);
  s.pool.slotUsed[10] = kSlotLive;
  // Colour 0.75 (yellow), S = 0.5 * 100 + 200 = 250, the angles, lives 0.025 and 0.075:
  // 40.5 and 41.5, stored 40 and 42.
  Script({0.75f, 0.5f, c.a1, c.a2, 0.025f, 0.075f});
  Pop(s, 10);
  EXPECT_EQ(rnd.Left(), 0u);
  EXPECT_EQ(s.stats.pops, 1);
  EXPECT_FALSE(s.pool.IsLive(10));
  std::vector<Particle> want;
  AddStars(want, kShell, {c.first}, {{kYellow}, {15}, {40}});
  AddStars(want, kShell, {c.second}, {{kYellow}, {15}, {42}});
  AddFlash(want, kShell, 9, kYellow);
  EXPECT_EQ(Placed(), want);
}

INSTANTIATE_TEST_SUITE_P(
    Angles, Pops,
    ::testing::Values(PopCase{0, 0.25f, {250, 0, 0}, {250, 0, 0}},  // A2 = pi/2: both along x
                      PopCase{0, 0, {0, 250, 0}, {0, -250, 0}},     // A2 = 0: down, then up
                      PopCase{0.25f, 0.25f, {0, 0, 250}, {0, 0, 250}},
                      PopCase{0.125f, 0.125f, {125, 176.78, 125}, {125, -176.78, 125}},
                      // The half turn is 3.14159, not pi': the second spark's x lands just
                      // above the half (7 + 211.50002, stored 219), the first's just below.
                      PopCase{0.00075f,
                              0.3395f,
                              {211.49966, -133.29254, 0.99668},
                              {211.50002, 133.29198, 0.99612}}));

TEST_F(BurstTest, PopFreesItsSlotBeforeTheFlashSoOnAFullPoolTheFlashTakesIt) {
  for (auto& used : s.pool.slotUsed) used = kSlotLive;
  // Both sparks are dropped, each moving the search 64 slots on; the flash's search then
  // reaches the freed slot on its sixth probe.
  s.pool.nextSlot = 100;
  const int star = 100 + 128 + 5;
  s.pool.At(star) = Burster(13);
  Script({0.75f, 0.5f, 0, 0, 0.025f, 0.075f});
  Pop(s, star);
  EXPECT_EQ(s.pool.dropped, 2);
  EXPECT_TRUE(s.pool.IsLive(star));
  const Particle flash = s.pool.Get(star);
  EXPECT_EQ(flash.kind, 9);
  EXPECT_EQ(flash.life, 2);
  EXPECT_EQ(flash.x, 120);
  EXPECT_EQ(flash.y, -800);
  EXPECT_EQ(flash.z, -40);
  EXPECT_EQ(flash.vx, 0);
}

// ---- BurstShell's odds ----

TEST(BurstShellOdds, EachPatternOneEighthAndTypeFireChoiceHalfAndHalf) {
  SeededRandom seeded(20240611);
  auto owner = std::make_unique<Scene>(seeded);
  Scene& s = *owner;
  FillKindSize(s);
  FillPalette(s);
  const int bursts = 40000;
  int mainKind11 = 0, mainKind13 = 0;
  for (int n = 0; n < bursts; ++n) {
    s.pool.FreeAll();
    s.pool.nextSlot = 0;
    s.pool.At(0) = Burster(1);
    s.pool.slotUsed[0] = kSlotLive;
    const std::int64_t typeFires = s.stats.bursts[5];
    BurstShell(s, 0);
    if (s.stats.bursts[5] != typeFires) {
      // The first sphere star shows the main kind unless t drew the kind 14 or 19 types.
      mainKind11 += s.pool.Get(1).kind == 11;
      mainKind13 += s.pool.Get(1).kind == 13;
    }
  }
  // 5000 expected, standard deviation 66: a formula off by one pattern in 16 misses by 2500.
  for (int c = 0; c < kPatternCount; ++c) {
    EXPECT_NEAR(static_cast<double>(s.stats.bursts[c]), bursts / 8.0, 330) << c;
  }
  // About 3000 TypeFires with t in 0..2, half of them each way (sd 27).
  EXPECT_NEAR(mainKind11 + mainKind13, bursts * 3 / 40.0, 250);
  EXPECT_NEAR(mainKind13, (mainKind11 + mainKind13) / 2.0, 140);
}

// ---- the scene tables the bursts read ----

TEST_F(BurstTest, TablesLeaveRowsAboveSixAndUnlistedKindsAtZero) {
  EXPECT_EQ(s.paletteLast, 6);
  for (int row = 7; row < kPaletteRows; ++row) {
    for (int c = 0; c < 3; ++c) ASSERT_EQ(s.palette[row][c], 0) << row;
  }
  EXPECT_EQ(s.palette[6][1], 50);  // magenta, the last row in use
  EXPECT_EQ(s.kindSize[4], 0);
  EXPECT_EQ(s.kindSize[10], 0);
  EXPECT_EQ(s.kindSize[7], 4096);
}

}  // namespace
}  // namespace lv::test
