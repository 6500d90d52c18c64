// The burst sphere's layout: ring sizes (pi' = 3.141592 keeps the widest rings just below a
// whole number), the turned first star, the reflections and the short rings.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "burst_fixture.h"

namespace lv::test {
namespace {

struct RingCase {
  int rings, m;
  std::vector<int> sizes;
};

class RingSizes : public ::testing::TestWithParam<RingCase> {};

TEST_P(RingSizes, EachRingHoldsTheStarsUpToItsUnroundedCount) {
  const RingCase& c = GetParam();
  int total = 0;
  for (int j = 0; j < c.rings; ++j) {
    const auto ring = RingOffsets(c.rings, c.m, 300, 1.3, 2.7, j);
    EXPECT_EQ(static_cast<int>(ring.size()), c.sizes[j]) << "ring " << j;
    total += static_cast<int>(ring.size());
  }
  EXPECT_EQ(static_cast<int>(SphereOffsets(c.rings, c.m, 300, 1.3, 2.7).size()), total);
}

// The sizes fit m * sin(j * pi' / rings), cut to a whole number, plus one. For (6, 16), ring 1
// gives just under 8 and holds 8 stars, while ring 5 gives just over 8 and holds 9, because pi' is
// slightly short of pi. The polar ring gives 0 and holds one star.
INSTANTIATE_TEST_SUITE_P(Spheres, RingSizes,
                         ::testing::Values(RingCase{8, 16, {1, 7, 12, 15, 16, 15, 12, 7}},  // 85
                                           RingCase{4, 8, {1, 6, 8, 6}},                    // 21
                                           RingCase{6, 16, {1, 8, 14, 16, 14, 9}}));        // 62

TEST(TypeFireRing, EquatorOfTheTwentyScaleSphereHolds20StarsFlat18DegreesApart) {
  const auto ring = RingOffsets(8, 20, 630, 0, 0, 4);
  ASSERT_EQ(ring.size(), 20u);
  for (std::size_t i = 0; i < ring.size(); ++i) {
    // pi' / 2 is about 3.3e-7 short of a right angle, so dy is about -0.0002 at speed 630, not
    // exactly zero.
    EXPECT_LT(std::abs(ring[i].dy), 0.001) << i;
    const double azimuth = std::atan2(ring[i].dz, -ring[i].dx) * 180 / std::numbers::pi;
    // atan2 answers in -180 to 180, so star 19 reads -18 where 342 is expected; the remainder
    // folds that whole turn away.
    EXPECT_NEAR(std::remainder(azimuth - 18.0 * static_cast<double>(i), 360), 0, 0.001) << i;
  }
}

struct FirstStarCase {
  int rings;
  double ta, tb, speed;
};

class FirstStar : public ::testing::TestWithParam<FirstStarCase> {};

TEST_P(FirstStar, PolarStarIsStraightUpTurnedByBothAngles) {
  const FirstStarCase& c = GetParam();
  // Turns are counted in ring steps of pi' / rings: with 6 rings, ta 1.5 is 45 degrees and tb 4.5
  // is 135. There cos(g) is negative, so the star ends at about (250, 250, 353.6), below the burst
  // instead of above it.
  const double a = c.ta * 3.141592 / c.rings;
  const double g = c.tb * 3.141592 / c.rings;
  const Offset d = SphereOffsets(c.rings, 16, c.speed, c.ta, c.tb).front();
  EXPECT_DOUBLE_EQ(d.dx, -c.speed * std::cos(g) * std::sin(a));
  EXPECT_DOUBLE_EQ(d.dy, -c.speed * std::cos(g) * std::cos(a));
  EXPECT_DOUBLE_EQ(d.dz, c.speed * std::sin(g));
}

INSTANTIATE_TEST_SUITE_P(Turns, FirstStar,
                         ::testing::Values(FirstStarCase{8, 0, 0, 450},  // (0, -450, 0)
                                           FirstStarCase{8, 2.5, 5.25, 450},
                                           FirstStarCase{4, 1, 3, 125},
                                           FirstStarCase{6, 1.5, 4.5, 500}));

TEST(BurstSphere, UnturnedStarsAreReflectedAndRingOneEndsSevenDegreesShort) {
  // ta = tb = 0: every offset is (-ux, -uy, uz). Ring 1 of (8, 16): n = 6.1229, 7 stars
  // 58.795 degrees apart, the seventh 7.228 degrees short of the first.
  const auto ring = RingOffsets(8, 16, 100, 0, 0, 1);
  // A wrong size must stop the test here, since ring[6] is read below.
  ASSERT_EQ(ring.size(), 7u);
  EXPECT_NEAR(ring[0].dx, -38.26834, 1e-5);
  EXPECT_NEAR(ring[0].dy, -92.38796, 1e-5);
  EXPECT_EQ(ring[0].dz, 0);
  const double last = std::atan2(ring[6].dz, -ring[6].dx) * 180 / std::numbers::pi + 360;
  EXPECT_NEAR(360 - last, 7.228, 0.001);
  // Without a turn the whole ring shares one height, 100 * cos(22.5 degrees) above the centre.
  for (const Offset& d : ring) EXPECT_NEAR(d.dy, -92.38796, 1e-5);
}

TEST(BurstSphere, TurnedEquatorStarFollowsBothReflections) {
  // (8, 16), S = 100, ta = 2, tb = 4: ring 4, star 4 (phi = 4 * 0.392699).
  const auto ring = RingOffsets(8, 16, 100, 2, 4, 4);
  ASSERT_EQ(ring.size(), 16u);
  EXPECT_NEAR(ring[4].dx, 70.71064346, 1e-7);
  EXPECT_NEAR(ring[4].dy, 70.71071278, 1e-7);
  // This is 100 times the 6.5359e-7 by which pi' falls short of pi; with the exact pi it would be
  // practically zero, so the tight tolerance pins the constant.
  EXPECT_NEAR(ring[4].dz, 6.5358979e-05, 1e-11);
  // ta = 2.5, tb = 5.25: ring 2, star 3.
  const auto other = RingOffsets(8, 16, 100, 2.5, 5.25, 2);
  EXPECT_NEAR(other[3].dx, 83.06902386, 1e-7);
  EXPECT_NEAR(other[3].dy, 47.41393059, 1e-7);
  EXPECT_NEAR(other[3].dz, 29.17972688, 1e-7);
}

}  // namespace
}  // namespace lv::test
