/*
 * Checks two random sources: SeededRandom for repeatability and an even spread, ScriptedRandom for
 * order, exhaustion and its refusal of values outside [0, 1). Scripted values are judged when they
 * are listed or appended, before any draw.
 */
#include "base/random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

namespace lv {
namespace {

TEST(SeededRandom, SameSeedSameSequenceAndEveryDrawInUnitInterval) {
  SeededRandom a(42), b(42), c(43);
  bool differs = false;
  double sum = 0;
  // The mean of this many uniform draws has a standard error near 0.00065, so the tolerance of
  // 0.005 leaves ample room for chance.
  const int n = 200000;
  for (int i = 0; i < n; ++i) {
    const float x = a.Next();
    ASSERT_EQ(x, b.Next());
    ASSERT_GE(x, 0.0f);
    ASSERT_LT(x, 1.0f);
    // The |= does not short-circuit, so c draws in every round and stays level with a and b.
    differs |= x != c.Next();
    sum += x;
  }
  EXPECT_TRUE(differs);
  EXPECT_NEAR(sum / n, 0.5, 0.005);  // a biased generator (say, [0, 0.99)) fails this
}

TEST(ScriptedRandom, HandsOutValuesInOrderAndFailsLoudlyWhenExhausted) {
  ScriptedRandom r{0.25f, 0.75f};
  EXPECT_EQ(r.Next(), 0.25f);
  EXPECT_EQ(r.Next(), 0.75f);
  EXPECT_EQ(r.Used(), 2u);
  EXPECT_THROW(r.Next(), std::logic_error);
}

// A typo such as 1.5f would index past a table in the bursts or the launch; it fails where
// it is written instead.
class ScriptedRandomRefuses : public ::testing::TestWithParam<float> {};

TEST_P(ScriptedRandomRefuses, AValueOutsideTheUnitIntervalWhereverItIsListed) {
  const float v = GetParam();
  EXPECT_THROW(ScriptedRandom({0.5f, v}), std::invalid_argument);
  EXPECT_THROW(ScriptedRandom(std::vector<float>{v}), std::invalid_argument);
  ScriptedRandom appended{0.5f};
  EXPECT_THROW(appended.Append(v), std::invalid_argument);
  EXPECT_THROW(appended.Append(3, v), std::invalid_argument);
  // Both refused appends left the list alone; only the 0.5 remains.
  EXPECT_EQ(appended.Left(), 1u);
}

// NaN compares false with everything, so a test for v < 0 or v >= 1 would let it in. The nextafter
// value is the negative float closest to zero.
INSTANTIATE_TEST_SUITE_P(Cases, ScriptedRandomRefuses,
                         ::testing::Values(1.0f, 1.5f, -0.25f, std::nextafter(0.0f, -1.0f),
                                           std::numeric_limits<float>::quiet_NaN(),
                                           std::numeric_limits<float>::infinity()));

TEST(ScriptedRandom, TakesBothEndsOfTheUnitInterval) {
  const float justBelowOne = std::nextafter(1.0f, 0.0f);
  ScriptedRandom r{0.0f, justBelowOne};
  r.Append(2, 0.0f);
  EXPECT_EQ(r.Next(), 0.0f);
  EXPECT_EQ(r.Next(), justBelowOne);
  EXPECT_EQ(r.Left(), 2u);
}

TEST(ScriptedRandom, NamesTheRefusedValueExactly) {
  try {
    ScriptedRandom r{1.0f};
    FAIL() << "1 was taken";
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "scripted Rnd value 1 lies outside [0, 1)");
  }
}

}  // namespace
}  // namespace lv
