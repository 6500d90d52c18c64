// The numeric rules every folder shares: how a floating value is stored into a 16-bit field
// (nearest, halves to the even neighbour, overflow error outside the range), how 16-bit
// integer arithmetic wraps, and the three values of pi that different places use on purpose.
#pragma once

// base/CMakeLists.txt turns fast math off for everything that includes this header; reaching
// here with it on means a build bypassed that, and the show would silently differ.
// GCC and Clang always define __FINITE_MATH_ONLY__, as 0 or 1.
#if defined(__FAST_MATH__) || __FINITE_MATH_ONLY__ || defined(__ASSOCIATIVE_MATH__)
#error \
    "base/numbers.h needs strict IEEE arithmetic: fast math (-ffast-math, -Ofast, -ffinite-math-only, -fassociative-math) reorders the show's single- and double-precision sums and drops the NaN check of the 16-bit conversion, so the show would differ. Build without it."
#endif

#include <cmath>
#include <cstdint>

#include "base/errors.h"

namespace lv {

// Each constant is used where its comment says; they are not interchangeable.
inline constexpr double kPiSphere = 3.141592;      // burst sphere rings
inline constexpr double kPiShort = 3.14159;        // camera, tail angles, the pop, SpFire1
inline constexpr double kTwoPiShort = 6.28318;     // tail angles, the pop
inline constexpr double kHalfPiShort = 1.5708;     // tail angles
inline constexpr double kPiTable = 3.14159265358;  // whole-degree sine tables

// Store into a signed 16-bit field: round to nearest with halves to even (nearbyint in the
// default rounding mode, which the program never changes), and raise OverflowError when the
// result does not fit (NaN included).
inline std::int16_t R16(double v) {
  const double r = std::nearbyint(v);
  if (!(r >= -32768.0 && r <= 32767.0)) throw OverflowError();
  return static_cast<std::int16_t>(r);
}

// The same rule for 32-bit fields (rectangle records, colour values).
inline std::int32_t R32(double v) {
  const double r = std::nearbyint(v);
  if (!(r >= -2147483648.0 && r <= 2147483647.0)) throw OverflowError();
  return static_cast<std::int32_t>(r);
}

// 16-bit integer arithmetic wraps silently.
inline std::int16_t Wrap16(std::int32_t v) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint32_t>(v)));
}
inline std::int16_t Add16(std::int16_t a, std::int16_t b) { return Wrap16(std::int32_t{a} + b); }
inline std::int16_t Sub16(std::int16_t a, std::int16_t b) { return Wrap16(std::int32_t{a} - b); }
inline std::int16_t Mul16(std::int16_t a, std::int16_t b) { return Wrap16(std::int32_t{a} * b); }
inline std::int16_t Neg16(std::int16_t a) { return Wrap16(-std::int32_t{a}); }

// Int of the run time: rounds down.
inline double IntDown(double v) { return std::floor(v); }

}  // namespace lv
