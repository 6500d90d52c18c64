// The Wayland host's glyphs (FreeType and fontconfig) against the X11 host's (Qt), pixel for
// pixel, for the lines the show draws at the scales it draws them: a line must look the same
// whichever host shows it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "gui_app.h"
#include "wayland/freetype_glyphs.h"
#include "x11/qt_glyph_source.h"

namespace lv {
namespace {

// The overlay, the frame rate, the clock, the countdown's digits and its greetings.
constexpr std::string_view kLines[] = {"視点移動中",
                                       "33.3 fps  seed 7",
                                       "0.5 fps",
                                       "23:59",
                                       "60",
                                       "10",
                                       "9",
                                       "8",
                                       "7",
                                       "6",
                                       "5",
                                       "4",
                                       "3",
                                       "2",
                                       "1",
                                       "2027",
                                       "Happy New Year!",
                                       "Cheers!"};
// The overlay's scales and the countdown's: up to 5 (60 pixels) Qt draws glyph bitmaps, which
// must come out the same; beyond it fills outlines with its own rasteriser, whose curved edges
// may differ by a pixel here and there: at most one in kOutlineTolerance of Qt's ink (0.3% of
// them all, 5% of the worst line).
constexpr int kScales[] = {1, 2, 3, 4, 5, 6, 7, 12, 30};
constexpr int kLargestBitmapScale = 5, kOutlineTolerance = 16;

std::string Picture(const GlyphMask& m) {
  std::string out;
  for (int y = 0; y < m.height; ++y) {
    for (int x = 0; x < m.width; ++x) out += m.At(x, y) ? '#' : '.';
    out += '\n';
  }
  return out;
}

TEST(GlyphMatch, FreeTypeDrawsEveryLineOfTheShowAsQtDoes) {
  test::GuiApp();
  QtGlyphSource qt;
  FreeTypeGlyphs freeType;
  for (std::string_view line : kLines) {
    for (int scale : kScales) {
      const GlyphMask want = qt.Render(line, scale);
      const GlyphMask got = freeType.Render(line, scale);
      SCOPED_TRACE(std::string(line) + " at scale " + std::to_string(scale));
      ASSERT_EQ(got.width, want.width);
      ASSERT_EQ(got.height, want.height);
      EXPECT_EQ(got.originX, want.originX);
      EXPECT_EQ(got.originY, want.originY);
      int differ = 0, ink = 0;
      for (std::size_t i = 0; i < want.coverage.size(); ++i) {
        differ += (got.coverage[i] != 0) != (want.coverage[i] != 0);
        ink += want.coverage[i] != 0;
      }
      if (std::getenv("LUMIVANE_GLYPH_REPORT"))
        std::printf("%s\tscale %d\t%d of %d ink pixels differ\n", std::string(line).c_str(), scale,
                    differ, ink);
      if (scale <= kLargestBitmapScale)
        EXPECT_EQ(differ, 0) << "Qt:\n" << Picture(want) << "FreeType:\n" << Picture(got);
      else
        EXPECT_LE(differ, ink / kOutlineTolerance);
    }
  }
}

}  // namespace
}  // namespace lv
