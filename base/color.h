// Colours as the device takes them: 32 bits, alpha in the top byte (0xAARRGGBB).
// CreateColorRGBA turns components 0..1 into that form; a component outside 0..1 (a percent
// field above 100, say) is clamped, since a channel cannot hold more than full.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace lv {

inline std::uint32_t ColorChannel(float v) {
  const float c = std::clamp(v, 0.0f, 1.0f);
  return static_cast<std::uint32_t>(std::lround(c * 255.0f));
}

inline std::uint32_t CreateColorRGBA(float r, float g, float b, float a) {
  return (ColorChannel(a) << 24) | (ColorChannel(r) << 16) | (ColorChannel(g) << 8) |
         ColorChannel(b);
}

}  // namespace lv
