// The numeric rules every folder shares: how a floating value is stored into a 16-bit field
// (nearest, halves to the even neighbour, overflow error outside the range), how 16-bit
// integer arithmetic wraps, and the three values of pi that different places use on purpose.
// Header-only so that the particle pass and the bursts inline every conversion.
#pragma once

// base/CMakeLists.txt turns fast math off for everything that includes this header; reaching
// here with it on means a build bypassed that, and the show would silently differ.
// GCC and Clang always define __FINITE_MATH_ONLY__, as 0 or 1.
#if defined(__FAST_MATH__) || __FINITE_MATH_ONLY__ || defined(__ASSOCIATIVE_MATH__)
#error "base/numbers.h needs strict IEEE arithmetic: fast math (-ffast-math, -Ofast, -ffinite-math-only, -fassociative-math) folds away the 16-bit rounding, so R16(0.7) becomes 0. Build without it."
#endif

#include <cmath>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "base/errors.h"

namespace lv {

// Each constant is used where its comment says; they are not interchangeable.
inline constexpr double kPiSphere = 3.141592;        // burst sphere rings
inline constexpr double kPiShort = 3.14159;          // camera, GetAngl, Bom3, SpFire1
inline constexpr double kTwoPiShort = 6.28318;       // GetAngl, Bom3
inline constexpr double kHalfPiShort = 1.5708;       // GetAngl
inline constexpr double kPiTable = 3.14159265358;    // whole-degree sine tables

// Store into a signed 16-bit field: round to nearest, halves to even, and raise OverflowError
// when the result does not fit (NaN included). Adding and taking away 1.5 * 2^52 rounds in the
// FPU's default mode (nearest, halves to even) at less than half the cost of a nearbyint call,
// which matters at six conversions per particle per frame. Needs strict IEEE arithmetic (see
// the guard above).
inline std::int16_t R16(double v) {
  if (!(v > -65536.0 && v < 65536.0)) throw OverflowError();
  constexpr double kRoundingShift = 0x1.8p52;
  const double r = (v + kRoundingShift) - kRoundingShift;
  if (r < -32768.0 || r > 32767.0) throw OverflowError();
  return static_cast<std::int16_t>(r);
}

// R16 of a value that cannot leave 16 bits, for the rules that call it hundreds of times a frame
// (each caller says why its value fits): one conversion, which rounds in the FPU's default mode,
// nearest with halves to even, as R16 does, without R16's two range checks. A float comes in
// exactly, as for R16.
inline std::int16_t R16Fitting(double v) {
#if defined(__SSE2__)
  return static_cast<std::int16_t>(_mm_cvtsd_si32(_mm_set_sd(v)));
#else
  return R16(v);
#endif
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
