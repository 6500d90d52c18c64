// Each pattern's particles, in the order placed, from a scripted Rnd: a draw taken out of its
// place moves a colour, a kind, a life, a flag or a velocity, and Left() == 0 pins the count.
#include "sim/bursts/patterns.h"

#include <gtest/gtest.h>

#include <vector>

#include "burst_fixture.h"

namespace lv::test {
namespace {

using Pattern = void (*)(Scene&, const BurstPoint&);

// The opening draws shared by the one-colour spheres: ta 0.25 * R, tb 0.5 * R, colour 0.75
// (row 4, yellow, by halves to even), speed 0.5 (450 for the shells, 125 for SmallFire).
std::vector<float> Opening(std::vector<float> more = {}) {
  std::vector<float> v = {0.25f, 0.5f, 0.75f, 0.5f};
  v.insert(v.end(), more.begin(), more.end());
  return v;
}

// ---- NormalFire, TypeFire2, SmallFire: one colour, one star type for the burst ----

struct TypedCase {
  const char* name;
  Pattern run;
  std::vector<float> opening;
  int rings, m;
  double speed, ta, tb;
  std::int16_t kind, flag;
  std::vector<std::int16_t> lives;  // for the life draws kLifeDraws
  std::int16_t flashKind;
};

class TypedSpheres : public BurstTest, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(TypedSpheres, PlaceTheSphereInTheBurstColourThenTheFlash) {
  const TypedCase& c = GetParam();
  const auto offsets = SphereOffsets(c.rings, c.m, c.speed, c.ta, c.tb);
  for (float v : c.opening) rnd.Append(v);
  Script(offsets.size(), kLifeDraws);
  c.run(s, kShell);
  std::vector<Particle> want;
  AddStars(want, kShell, offsets, {{kYellow}, {c.kind}, c.lives, c.flag});
  AddFlash(want, kShell, c.flashKind, kYellow);
  EXPECT_EQ(Placed(), want);
  EXPECT_EQ(rnd.Left(), 0u);
}

// NormalFire: t = Int(Rnd * 6) from (t + 0.5) / 6; second colour 0.8 * 6 = 4.8, flag 5.
const std::vector<std::int16_t> kLives40 = {64, 68, 72, 78};
INSTANTIATE_TEST_SUITE_P(
    Patterns, TypedSpheres,
    ::testing::Values(
        TypedCase{"NormalFire_t0_plain", NormalFire, Opening({0.5f / 6, 0.8f}), 8, 16, 450, 2, 4,
                  11, 0, kLives40, 7},
        TypedCase{"NormalFire_t1_late_colour", NormalFire, Opening({1.5f / 6, 0.8f}), 8, 16, 450, 2,
                  4, 14, 5, kLives40, 7},
        TypedCase{"NormalFire_t2_swerving", NormalFire, Opening({2.5f / 6, 0.8f}), 8, 16, 450, 2, 4,
                  18, 0, kLives40, 7},
        TypedCase{"NormalFire_t3_swerving_trail", NormalFire, Opening({3.5f / 6, 0.8f}), 8, 16, 450,
                  2, 4, 19, 0, kLives40, 7},
        TypedCase{"NormalFire_t4_plain", NormalFire, Opening({4.5f / 6, 0.8f}), 8, 16, 450, 2, 4,
                  11, 0, kLives40, 7},
        TypedCase{"NormalFire_t5_plain", NormalFire, Opening({5.5f / 6, 0.8f}), 8, 16, 450, 2, 4,
                  11, 0, kLives40, 7},
        // Rnd * 30 + 100 + 22.5: 125.5, 130, 137.5, 145. No type or second colour drawn.
        TypedCase{"TypeFire2_choice0",
                  [](Scene& sc, const BurstPoint& o) { TypeFire2(sc, o, 0); },
                  Opening(),
                  8,
                  16,
                  450,
                  2,
                  4,
                  16,
                  0,
                  {126, 130, 138, 145},
                  7},
        TypedCase{"TypeFire2_choice1",
                  [](Scene& sc, const BurstPoint& o) { TypeFire2(sc, o, 1); },
                  Opening(),
                  8,
                  16,
                  450,
                  2,
                  4,
                  16,
                  0,
                  {126, 130, 138, 145},
                  7},
        // Four rings, ta 1, tb 2, S 125: Rnd * 20 + 40 + 6.25; a medium flash.
        TypedCase{"SmallFire", SmallFire, Opening(), 4, 8, 125, 1, 2, 15, 0, {48, 51, 56, 61}, 8}),
    [](const auto& row) { return std::string(row.param.name); });

// ---- TypeFire: typed sphere, flash, then the equatorial ring ----

struct TypeFireCase {
  int choice, t;
  std::int16_t kind, flag;
};

class TypeFireBurst : public BurstTest, public ::testing::WithParamInterface<TypeFireCase> {};

TEST_P(TypeFireBurst, SphereThenFlashThenTwentyFasterRingStarsInTheirOwnColour) {
  const TypeFireCase& c = GetParam();
  for (float v : Opening({(static_cast<float>(c.t) + 0.5f) / 5, 0.8f})) rnd.Append(v);
  Script(85, kLifeDraws);
  Script({0.2f});  // ring colour: row 1, red
  Script(20, {0.7f, 0.25f, 0.5f, 0.75f});
  TypeFire(s, kShell, c.choice);
  std::vector<Particle> want;
  AddStars(want, kShell, SphereOffsets(8, 16, 450, 2, 4), {{kYellow}, {c.kind}, kLives40, c.flag});
  AddFlash(want, kShell, 7, kYellow);
  // S' = 450 * 1.4 = 630: Rnd * 20 + 40 + 31.5 gives 85.5, 76.5, 81.5, 86.5 (0.7f * 20 + 40
  // is 54 in single precision; in double the first would be 85.4999998, stored 85).
  AddStars(want, kShell, RingOffsets(8, 20, 630, 2, 4, 4), {{kRed}, {11}, {86, 76, 82, 86}});
  EXPECT_EQ(Placed(), want);
  EXPECT_EQ(rnd.Left(), 0u);
}

TEST_F(BurstTest, TypeFireRingSpeedIsTheBurstSpeedTimesOnePointFourInDouble) {
  // S = 464.285736 from the draw 0.528571486: S * 1.4 / 20 = 32.5000002 in double (a ring life
  // of 72.5000002, stored 73); S * 1.4f in single would make it 72.5, stored 72.
  Script({0.25f, 0.5f, 0.75f, 0.528571486f, 0.1f, 0.8f});
  Script(85, {0.5f});
  Script({0.2f});
  Script(20, {0.0f});
  TypeFire(s, kShell, 0);
  const auto placed = Placed();
  ASSERT_EQ(placed.size(), 106u);
  for (std::size_t i = 86; i < placed.size(); ++i) EXPECT_EQ(placed[i].life, 73) << i;
}

INSTANTIATE_TEST_SUITE_P(Types, TypeFireBurst,
                         ::testing::Values(TypeFireCase{0, 0, 11, 0}, TypeFireCase{0, 2, 11, 0},
                                           TypeFireCase{1, 0, 13, 0}, TypeFireCase{1, 2, 13, 0},
                                           TypeFireCase{0, 3, 14, 5}, TypeFireCase{1, 3, 14, 5},
                                           TypeFireCase{0, 4, 19, 0}, TypeFireCase{1, 4, 19, 0}));

// ---- NormalFire2, SpFire2: a colour and a life per star, white flash ----

struct ManyColourCase {
  const char* name;
  Pattern run;
  std::int16_t kind;
  std::vector<std::int16_t> lives;
};

class ManyColourSpheres : public BurstTest, public ::testing::WithParamInterface<ManyColourCase> {};

TEST_P(ManyColourSpheres, EachStarDrawsItsColourThenItsLife) {
  const ManyColourCase& c = GetParam();
  Script({0.25f, 0.5f, 0.5f});  // ta 2, tb 4, S 450; no burst colour
  ScriptPerStar(85, {kColourDraws, kLifeDraws});
  c.run(s, kShell);
  std::vector<Particle> want;
  AddStars(want, kShell, SphereOffsets(8, 16, 450, 2, 4),
           {{kWhiteRow, kYellow, kMagenta, kRed}, {c.kind}, c.lives});
  AddFlash(want, kShell, 7, kWhiteRow);
  EXPECT_EQ(Placed(), want);
  EXPECT_EQ(rnd.Left(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, ManyColourSpheres,
    ::testing::Values(ManyColourCase{"NormalFire2", NormalFire2, 11, {64, 68, 72, 78}},
                      // life base 30: 54.5, 57.5, 62.5, 67.5
                      ManyColourCase{"SpFire2", SpFire2, 13, {54, 58, 62, 68}}),
    [](const auto& row) { return std::string(row.param.name); });

// ---- MixFire1: kind drawn per star, before its life ----

TEST_F(BurstTest, MixFire1DrawsEachStarsKindStrictlyBelowPointTwoThenItsLife) {
  for (float v : Opening()) rnd.Append(v);
  // 0.1 and the float just below 0.2 pop (kind 13); 0.5 and 0.2 itself do not.
  ScriptPerStar(85, {{0.1f, 0.5f, 0.199999988f, 0.2f}, kLifeDraws});
  MixFire1(s, kShell);
  std::vector<Particle> want;
  AddStars(want, kShell, SphereOffsets(8, 16, 450, 2, 4), {{kYellow}, {13, 11, 13, 11}, kLives40});
  AddFlash(want, kShell, 7, kYellow);
  EXPECT_EQ(Placed(), want);
  EXPECT_EQ(rnd.Left(), 0u);
}

// ---- DoubleFire1: outer sphere always plain, inner one of the drawn type ----

struct DoubleFireCase {
  int t;
  std::int16_t kind, flag;
  std::vector<std::int16_t> lives;  // inner sphere, S = 500
};

class DoubleFireBurst : public BurstTest, public ::testing::WithParamInterface<DoubleFireCase> {};

TEST_P(DoubleFireBurst, OuterPlainSphereThenSlowerInnerSphereThenWhiteFlash) {
  const DoubleFireCase& c = GetParam();
  Script({0.5f});  // S = 750
  // Outer: colour 0.2 (red), second colour 0.8, type 1 (which the outer sphere ignores),
  // ta 0.25 * 8, tb 0.5 * 8, drop 0.5: S = 650 - 25 = 625.
  Script({0.2f, 0.8f, 1.5f / 7, 0.25f, 0.5f, 0.5f});
  Script(85, kLifeDraws);
  // Inner: colour 0.75 (yellow), second colour 0.8 (flag 5), type t, ta 0.25 * 6, tb 0.75 * 6,
  // drop 0.5: S = 525 - 25 = 500.
  Script({0.75f, 0.8f, (static_cast<float>(c.t) + 0.5f) / 7, 0.25f, 0.75f, 0.5f});
  Script(62, kLifeDraws);
  DoubleFire1(s, kShell);
  std::vector<Particle> want;
  // Rnd * 20 + 40 + 31.25: 73.25, 76.25, 81.25, 86.25.
  AddStars(want, kShell, SphereOffsets(8, 16, 625, 2, 4), {{kRed}, {11}, {73, 76, 81, 86}});
  AddStars(want, kShell, SphereOffsets(6, 16, 500, 1.5, 4.5),
           {{kYellow}, {c.kind}, c.lives, c.flag});
  AddFlash(want, kShell, 7, kWhiteRow);
  EXPECT_EQ(Placed(), want);
  EXPECT_EQ(rnd.Left(), 0u);
}

const std::vector<std::int16_t> kInner40 = {67, 70, 75, 80};
const std::vector<std::int16_t> kInner60 = {87, 90, 95, 100};
INSTANTIATE_TEST_SUITE_P(
    Types, DoubleFireBurst,
    ::testing::Values(DoubleFireCase{0, 11, 0, kInner40}, DoubleFireCase{1, 14, 5, kInner40},
                      DoubleFireCase{2, 16, 0, kInner40}, DoubleFireCase{3, 12, 0, kInner40},
                      DoubleFireCase{4, 13, 0, kInner40}, DoubleFireCase{5, 18, 0, kInner60},
                      DoubleFireCase{6, 19, 0, kInner60}));

// ---- SpFire1: Int(E) + 1 stars off the sphere, white flash ----

struct SpFireCase {
  float countDraw;
  int stars;  // E = Rnd * 24 + 8, stars i = 0..E
};

class SpFireBurst : public BurstTest, public ::testing::WithParamInterface<SpFireCase> {};

TEST_P(SpFireBurst, StarsDrawAngleAThenBThenColourThenLife) {
  const SpFireCase& c = GetParam();
  Script({0.5f, c.countDraw});  // S = 300
  // A, B as fractions of a turn of 2 * 3.14159: (0, 0.5) straight down, (0.25, 0) along x,
  // (0.25, 0.25) along z, (0.5, 0.75) straight up.
  ScriptPerStar(
      static_cast<std::size_t>(c.stars),
      {{0, 0.25f, 0.25f, 0.5f}, {0.5f, 0, 0.25f, 0.75f}, kColourDraws, {0.1f, 0.3f, 0.5f, 0.9f}});
  SpFire1(s, kShell);
  // Rnd * 5 + 20 in single precision: 20.5, 21.5, 22.5, 24.5 (0.1f * 5 in double: 21).
  const Look look{{kWhiteRow, kYellow, kMagenta, kRed}, {12}, {20, 22, 22, 24}};
  const std::vector<Offset> directions = {{0, 300, 0}, {300, 0, 0}, {0, 0, 300}, {0, -300, 0}};
  std::vector<Offset> offsets;
  for (int i = 0; i < c.stars; ++i) offsets.push_back(directions[i % directions.size()]);
  std::vector<Particle> want;
  AddStars(want, kShell, offsets, look);
  AddFlash(want, kShell, 7, kWhiteRow);
  EXPECT_EQ(Placed(), want);
  EXPECT_EQ(rnd.Left(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Counts, SpFireBurst,
                         ::testing::Values(SpFireCase{0, 9},               // E = 8
                                           SpFireCase{0.05f, 10},          // E = 9.2
                                           SpFireCase{23.0f / 24, 32},     // E = 31
                                           SpFireCase{0.99999994f, 32}));  // E just below 32

}  // namespace
}  // namespace lv::test
