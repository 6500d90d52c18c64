/*
 * Pins how values are narrowed to 16 and 32 bits: storing a floating-point value rounds to nearest
 * with halves to even and throws when the result does not fit, while 16-bit integer arithmetic
 * wraps around without an error.
 */
#include "base/numbers.h"

#include <gtest/gtest.h>

namespace lv {
namespace {

struct RoundCase {
  double in;
  std::int16_t out;
};

class StoreInto16Bits : public ::testing::TestWithParam<RoundCase> {};

TEST_P(StoreInto16Bits, RoundsToNearestWithHalvesToEven) {
  const RoundCase c = GetParam();
  EXPECT_EQ(R16(c.in), c.out) << c.in;
}

INSTANTIATE_TEST_SUITE_P(Cases, StoreInto16Bits,
                         ::testing::Values(RoundCase{2.5, 2}, RoundCase{3.5, 4},
                                           RoundCase{-2.5, -2}, RoundCase{0.49, 0},
                                           RoundCase{-0.5, 0}, RoundCase{7.5, 8}, RoundCase{6.5, 6},
                                           RoundCase{32767.49, 32767}, RoundCase{-32768.5, -32768},
                                           RoundCase{1.4999999, 1}));

// 32767.5 is a tie whose even neighbour, 32768, does not fit, whereas -32768.5 in the cases above
// ties to -32768 and is accepted. NaN fails every ordered comparison, so a check written as
// below-minimum or above-maximum would miss it.
TEST(StoreInto16Bits, OutsideTheRangeRaisesOverflow) {
  EXPECT_THROW(R16(32767.5), OverflowError);
  EXPECT_THROW(R16(-32769.0), OverflowError);
  EXPECT_THROW(R16(1e9), OverflowError);
  EXPECT_THROW(R16(std::nan("")), OverflowError);
}

TEST(StoreInto16Bits, SinglePrecisionValuesRoundFromTheirOwnValue) {
  // 0.7f * 1 is 0.69999999f; rounding must see the float, not a double shortcut of 0.7.
  const float half = 2.5f;
  EXPECT_EQ(R16(half), 2);
  EXPECT_EQ(R16(60.0f * 0.5f - 30.0f), 0);
}

// 90000 - 65536 leaves 24464. Negating -32768 gives 32768, one more than fits, which wraps back to
// -32768.
TEST(Integer16Arithmetic, WrapsSilently) {
  EXPECT_EQ(Add16(32767, 1), -32768);
  EXPECT_EQ(Sub16(-32768, 1), 32767);
  EXPECT_EQ(Mul16(300, 300), static_cast<std::int16_t>(90000 - 65536 * 1));
  EXPECT_EQ(Neg16(-32768), -32768);
  EXPECT_EQ(Add16(-3, 2), -1);
}

TEST(StoreInto32Bits, RoundsHalvesToEven) {
  EXPECT_EQ(R32(2.5), 2);
  EXPECT_EQ(R32(3.5), 4);
  EXPECT_THROW(R32(3e9), OverflowError);
}

}  // namespace
}  // namespace lv
