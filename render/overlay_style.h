// The overlay's look, which the gauges and the camera text have and the pictures drawn in
// their style share (the countdown, the clock): the text colour and the gauges' box colours.
#pragma once

#include <cstdint>

namespace lv {

// 0xRRGGBB: a light pink.
inline constexpr std::uint32_t kOverlayTextColour = 0xFFC0C0;

// 0xRRGGBB: the dark outline round the large text drawn over the bursts (the countdown's
// seconds and greeting), so that it reads over the brightest of them.
inline constexpr std::uint32_t kOverlayTextOutline = 0x000000;

// 0xAARRGGBB, mixed by their alpha.
inline constexpr std::uint32_t kGaugeFrame = 0xC0F08080;
inline constexpr std::uint32_t kGaugeTrack = 0x80000000;
inline constexpr std::uint32_t kGaugeFill = 0x808080F0;

}  // namespace lv
