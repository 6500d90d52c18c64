// Numbers to text and back without the standard library's floating-point charconv, which not
// every standard library we build with has: the same texts and values as std::to_chars and
// std::from_chars. Where the library has them, each case is also checked against them and a
// sweep of values compares the two.
#include <gtest/gtest.h>

#include <cerrno>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <string>

#include "base/float_text.h"
#include "settings/conversions.h"

namespace lv {
namespace {

#if defined(__cpp_lib_to_chars)
// Both branches define the same three names, because the tests choose with a plain if or a skip at
// run time and so must compile either way.
constexpr bool kHasCharconv = true;
// to_chars writes no terminating NUL, so the string is built from the range up to the pointer it
// returns.
std::string StandardText(float v) {
  char text[64];
  return std::string(text, std::to_chars(text, text + sizeof text, v).ptr);
}
// A text counts only when from_chars consumes it whole: "1.2.3" stops after "1.2" and gives
// nothing. The finite check turns away "inf" and "nan", which from_chars itself accepts.
std::optional<double> StandardNumber(std::string_view text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}
#else
constexpr bool kHasCharconv = false;
std::string StandardText(float) { return {}; }
std::optional<double> StandardNumber(std::string_view) { return {}; }
#endif

struct TextCase {
  float value;
  const char* text;
};

class ShortestFloatText : public ::testing::TestWithParam<TextCase> {};

// The expected text is held against the library as well, so a wrong row in the table shows up as
// such and is not blamed on ShortestText.
TEST_P(ShortestFloatText, IsTheFewestDigitsThatReadBackInTheShorterNotation) {
  EXPECT_EQ(ShortestText(GetParam().value), GetParam().text);
  if (kHasCharconv) {
    EXPECT_EQ(StandardText(GetParam().value), GetParam().text);
  }
}

// The shorter notation wins and a tie goes to the plain one: 1e-4f is "1e-04" (5 characters
// against 6 for "0.0001"), while 0.001f stays "0.001" (5 against 5 for "1e-03"). 0.99999994f is
// the float just below 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShortestFloatText,
    ::testing::Values(TextCase{1.0f, "1"}, TextCase{0.99999994f, "0.99999994"},
                      TextCase{-0.25f, "-0.25"}, TextCase{-0.0f, "-0"}, TextCase{0.0f, "0"},
                      TextCase{1.5f, "1.5"}, TextCase{0.1f, "0.1"}, TextCase{1e-4f, "1e-04"},
                      TextCase{0.001f, "0.001"}, TextCase{1e7f, "1e+07"},
                      TextCase{123456792.0f, "123456792"}, TextCase{3.4028235e38f, "3.4028235e+38"},
                      TextCase{1.17549435e-38f, "1.1754944e-38"},
                      TextCase{std::numeric_limits<float>::denorm_min(), "1e-45"},
                      TextCase{std::nextafter(0.0f, -1.0f), "-1e-45"},
                      TextCase{16777216.0f, "16777216"},
                      TextCase{std::numeric_limits<float>::infinity(), "inf"},
                      TextCase{-std::numeric_limits<float>::infinity(), "-inf"},
                      TextCase{std::numeric_limits<float>::quiet_NaN(), "nan"}));

TEST(ShortestFloatText, MatchesTheStandardLibraryOverASweepOfValues) {
  if (!kHasCharconv) GTEST_SKIP() << "this standard library has no floating-point to_chars";
  // The seed is fixed and the standard defines this engine's sequence, so a mismatch comes back on
  // every run. Both loops share one count and stop at five mismatches, to keep a broken build's
  // output short.
  std::mt19937 bits(7);
  int mismatches = 0;
  // Every power of two (where the gap below a value is half the gap above it), and random
  // bit patterns of every magnitude.
  for (int e = -149; e <= 127 && mismatches < 5; ++e) {
    // The exponents span every power of two a float can hold: 2^-149 is the smallest subnormal,
    // and 2^128 would overflow.
    const float v = std::ldexp(1.0f, e);
    if (ShortestText(v) != StandardText(v)) ++mismatches, ADD_FAILURE() << StandardText(v);
  }
  for (int i = 0; i < 200000 && mismatches < 5; ++i) {
    const auto pattern = static_cast<std::uint32_t>(bits());
    float v = 0;
    std::memcpy(&v, &pattern, sizeof v);
    // A random NaN may carry a sign or payload that libraries spell in their own ways. Infinities
    // stay in the sweep.
    if (std::isnan(v)) continue;
    if (ShortestText(v) != StandardText(v)) {
      ++mismatches;
      ADD_FAILURE() << StandardText(v) << " written as " << ShortestText(v);
    }
  }
}

TEST(ShortestFloatText, IgnoresTheLocalesDecimalPoint) {
  // The name is copied because a later setlocale call may overwrite the storage the returned
  // pointer refers to.
  const std::string before = std::setlocale(LC_NUMERIC, nullptr);
  // A setlocale call that fails changes nothing, so the skip below has no locale to put back.
  if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr &&
      std::setlocale(LC_NUMERIC, "C.UTF-8") == nullptr) {
    GTEST_SKIP() << "no other locale here";
  }
  const std::string text = ShortestText(0.99999994f);
  // The locale belongs to the whole process, so it is restored before the check and later tests
  // see the old one.
  std::setlocale(LC_NUMERIC, before.c_str());
  EXPECT_EQ(text, "0.99999994");
}

// A value of nullopt means the text must be refused.
struct NumberCase {
  const char* text;
  std::optional<double> value;
};

class DecimalNumber : public ::testing::TestWithParam<NumberCase> {};

TEST_P(DecimalNumber, ReadsWhatTheStandardLibraryReads) {
  const auto value = ParseNumber(GetParam().text);
  // This has to be an ASSERT: the lines below dereference the expected value on the strength of
  // it.
  ASSERT_EQ(value.has_value(), GetParam().value.has_value()) << GetParam().text;
  if (value) {
    EXPECT_EQ(*value, *GetParam().value) << GetParam().text;
    // -0.0 == 0.0 holds, so only the sign bit tells whether "-0" kept its sign.
    EXPECT_EQ(std::signbit(*value), std::signbit(*GetParam().value)) << GetParam().text;
  }
  // ParseNumber takes a leading plus and surrounding spaces, as in "+4" and " 12 ", but from_chars
  // takes neither, so those rows are checked against the table alone.
  if (kHasCharconv && GetParam().text[0] != '+' && GetParam().text[0] != ' ') {
    EXPECT_EQ(StandardNumber(GetParam().text), GetParam().value) << GetParam().text;
  }
}

const double kSmallestSubnormal = std::numeric_limits<double>::denorm_min();

// Two pairs sit on either side of a rounding limit. Half the smallest subnormal is about
// 2.47032822920623272e-324, so the text ending in 28 rounds up to that subnormal and the one
// ending in 27 falls to zero and is refused. Likewise 1.7976931348623158e308 still rounds down to
// the largest double, while ...159e308 overflows. A zero stays zero under a huge exponent.
INSTANTIATE_TEST_SUITE_P(
    Cases, DecimalNumber,
    ::testing::Values(NumberCase{"20", 20.0}, NumberCase{"1.5e3", 1500.0},
                      NumberCase{"-.5e-2", -0.005}, NumberCase{"1.", 1.0}, NumberCase{".5", 0.5},
                      NumberCase{"00012", 12.0}, NumberCase{"-0", -0.0}, NumberCase{"1E2", 100.0},
                      NumberCase{"0.1", 0.1}, NumberCase{"+4", 4.0}, NumberCase{" 12 ", 12.0},
                      NumberCase{"1e-310", 1e-310}, NumberCase{"4.9e-324", kSmallestSubnormal},
                      NumberCase{"2.4703282292062328e-324", kSmallestSubnormal},
                      NumberCase{"2.4703282292062327e-324", std::nullopt},
                      NumberCase{"1e-400", std::nullopt}, NumberCase{"1e400", std::nullopt},
                      NumberCase{"1.7976931348623158e308", std::numeric_limits<double>::max()},
                      NumberCase{"1.7976931348623159e308", std::nullopt},
                      NumberCase{"1e99999999999999999999", std::nullopt},
                      NumberCase{"0e99999999999", 0.0},
                      NumberCase{"0.000000000000000000001e21", 1.0}, NumberCase{".", std::nullopt},
                      NumberCase{"1e", std::nullopt}, NumberCase{"1e+", std::nullopt},
                      NumberCase{"0x10", std::nullopt}, NumberCase{"1.2.3", std::nullopt},
                      NumberCase{"1,5", std::nullopt}, NumberCase{"inf", std::nullopt},
                      NumberCase{"nan", std::nullopt}, NumberCase{"--1", std::nullopt},
                      NumberCase{"e5", std::nullopt}));

TEST(DecimalNumber, MatchesTheStandardLibraryOverASweepOfTexts) {
  if (!kHasCharconv) GTEST_SKIP() << "this standard library has no floating-point from_chars";
  std::mt19937 draw(8);
  const char alphabet[] = "0123456789.e-+";
  int mismatches = 0;
  for (int i = 0; i < 100000 && mismatches < 5; ++i) {
    std::string text;
    // Each text has 1 to 12 characters, so text[0] below exists; the - 1 leaves out the alphabet's
    // terminating NUL.
    for (auto n = 1 + draw() % 12; n > 0; --n) text += alphabet[draw() % (sizeof alphabet - 1)];
    if (text[0] == '+') continue;  // the settings take one plus that from_chars does not
    const auto ours = ParseNumber(text);
    const auto standard = StandardNumber(text);
    // Two empty optionals compare equal, so agreeing to refuse counts as a match. The sign test is
    // reached only when both are equal, so if ours holds a value, standard does too.
    if (ours != standard || (ours && std::signbit(*ours) != std::signbit(*standard))) {
      ++mismatches;
      ADD_FAILURE() << '"' << text << '"';
    }
  }
}

}  // namespace
}  // namespace lv
