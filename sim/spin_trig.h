// sin and cos of a swerving star's spin angles, which it draws as whole radians 0..6.
#pragma once

#include <cstdint>

namespace lv {

struct SpinSinCos {
  double sin, cos;
};

inline constexpr int kWholeRadians = 7;

// Worked out once a process, before main, by the very calls the push would otherwise make, so
// every push gets the same bits as those calls.
extern const SpinSinCos kSpinSinCos[kWholeRadians];

// By the calls themselves.
SpinSinCos SinCos(double angle);

// Angles outside 0..6 (only a test puts them there) are worked out afresh.
inline SpinSinCos SpinOf(std::int16_t angle) {
  if (angle < 0 || angle >= kWholeRadians) [[unlikely]]
    return SinCos(angle);
  return kSpinSinCos[angle];
}

}  // namespace lv
