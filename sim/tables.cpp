/*
 * Fills a scene's lookup tables; FillPalette copies from s.choices, so the palette must be chosen
 * first.
 */
#include "sim/tables.h"

#include <cmath>

#include "base/numbers.h"

namespace lv {

void FillKindSize(Scene& s) {
  struct Size {
    int kind;
    std::int16_t size;
  };
  static constexpr Size kSizes[] = {{1, 128}, {2, 128}, {3, 192}, {7, 4096}, {8, 1024}, {9, 512},
                                    {11, 64}, {12, 96}, {13, 64}, {14, 64},  {15, 48},  {16, 96},
                                    {17, 48}, {18, 64}, {19, 64}, {20, 48}};
  // Kinds not listed, such as 0 and 10, keep the 0 they start with.
  for (const Size& k : kSizes) s.kindSize[k.kind] = k.size;
}

void FillPalette(Scene& s) {
  for (int row = 0; row < kPaletteRowsSet; ++row)
    for (int c = 0; c < 3; ++c) s.palette[row][c] = s.choices.palette->rows[row][c];
  s.paletteLast = static_cast<std::int16_t>(kPaletteRowsSet - 1);
}

void FillSineTables(Scene& s) {
  const double perDegree = kPiTable / 180;
  // Entry i is for i degrees, 0..359, so a negative angle must be wrapped before lookup.
  for (int i = 0; i < 360; ++i) {
    s.sinTable[i] = std::sin(i * perDegree);
    s.cosTable[i] = std::cos(i * perDegree);
  }
}

}  // namespace lv
