/*
 * Defines the constant table of named palettes that the header declares extern; without that
 * declaration a namespace-level const would be private to this unit.
 */
#include "sim/palettes.h"

namespace lv {

// Order matters: the first entry is what StandardPalette returns, and rows 0..3 also colour the
// shells. The size is repeated in the header. An entry or row left out still compiles, filled with
// an empty name or black.
const std::array<NamedPalette, 6> kPalettes{{
    {"standard", "white, red, green, blue, yellow, cyan, magenta",
     {{100, 100, 100}, {100, 50, 50}, {50, 100, 50}, {50, 50, 100}, {100, 100, 50}, {50, 100, 100},
      {100, 50, 100}}},
    {"warm", "warm white, red, amber, rose, yellow, orange, crimson",
     {{100, 90, 70}, {100, 35, 20}, {100, 70, 20}, {100, 40, 55}, {100, 100, 40}, {100, 55, 10},
      {100, 20, 30}}},
    {"cool", "ice white, blue, aqua, violet, cyan, sky, lavender",
     {{80, 90, 100}, {35, 55, 100}, {30, 100, 80}, {70, 40, 100}, {40, 100, 100}, {55, 80, 100},
      {85, 60, 100}}},
    {"gold", "shades of gold and champagne",
     {{100, 95, 80}, {100, 80, 30}, {100, 65, 15}, {100, 90, 50}, {100, 100, 60}, {100, 75, 40},
      {100, 55, 20}}},
    {"pastel", "white, pink, mint, baby blue, cream, pale cyan, lilac",
     {{100, 100, 100}, {100, 70, 75}, {70, 100, 75}, {70, 80, 100}, {100, 95, 65}, {65, 100, 100},
      {90, 70, 100}}},
    {"vivid", "the standard colours at full strength",
     {{100, 100, 100}, {100, 15, 10}, {15, 100, 20}, {30, 45, 100}, {100, 90, 0}, {0, 100, 100},
      {100, 10, 90}}},
}};

}  // namespace lv
