#include "base/random.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace lv {
namespace {

TEST(SeededRandom, SameSeedSameSequenceAndEveryDrawInUnitInterval) {
  SeededRandom a(42), b(42), c(43);
  bool differs = false;
  double sum = 0;
  const int n = 200000;
  for (int i = 0; i < n; ++i) {
    const float x = a.Next();
    ASSERT_EQ(x, b.Next());
    ASSERT_GE(x, 0.0f);
    ASSERT_LT(x, 1.0f);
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

}  // namespace
}  // namespace lv
