// The named palettes a show may draw its colours from (--palette). One replaces the seven rows
// of the scene's Palette that Main fills at set-up: rows 0..3 are the shells' colours (the
// launch picks among them), rows 0..6 the stars' (the bursts pick among them). The flashes
// stay white whatever the palette.
//
// Every row is bright and saturated enough to read as fireworks on black: its strongest
// component is 100 percent, as in the standard palette. A star's strongest component is what
// decides whether it lights a pixel, so with the same seed a palette lights the same pixels
// in other colours; the simulation never reads a colour, so it runs alike too.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace lv {

inline constexpr int kPaletteRowsSet = 7;

struct NamedPalette {
  std::string_view name;                  // the word --palette takes
  std::string_view look;                  // a few English words for the host's settings pane
  std::int16_t rows[kPaletteRowsSet][3];  // red, green, blue in percent
};

// The first is the standard palette, the one a show has unless another is chosen.
extern const std::array<NamedPalette, 6> kPalettes;

inline const NamedPalette& StandardPalette() { return kPalettes.front(); }

}  // namespace lv
