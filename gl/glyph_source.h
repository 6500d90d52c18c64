// Where the OpenGL device gets the pixels of its text: a host implements it with its system's
// text engine (x11/qt_glyph_source.h through Qt, wayland/freetype_glyphs.h through FreeType and
// fontconfig). Every host draws the saver's one face: bold 9-point Gothic (12 pixels high at
// scale 1), asked for by its Japanese name first and then by the free metric twins IPAGothic
// and IPAPGothic, without anti-aliasing, so every pixel of a line is a glyph pixel or
// untouched, as on the bitmap-font screens the face was made for. `scale` multiplies its size
// in pixels, for a high-density screen. Called on the thread of the device that holds it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace lv {

// One line of text as a mask, cut to its glyphs: coverage 255 on a glyph pixel, 0 elsewhere,
// width x height bytes, top row first. The line's box is its advance wide and the face's line
// height (ascent + descent) high, its top-left corner at (originX, originY) inside the mask;
// the mask is that box grown to take in any ink outside it (bold strokes and overhangs may
// reach left of it), so its size is what the device reports as the line's extent.
struct GlyphMask {
  int width = 0, height = 0;
  int originX = 0, originY = 0;
  std::vector<std::uint8_t> coverage;

  std::uint8_t& At(int x, int y) { return coverage[Index(x, y)]; }
  std::uint8_t At(int x, int y) const { return coverage[Index(x, y)]; }
  bool operator==(const GlyphMask&) const = default;

 private:
  std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
           static_cast<std::size_t>(x);
  }
};

class GlyphSource {
 public:
  virtual ~GlyphSource() = default;
  // A line of UTF-8 text in the saver's face at `scale` times its size (at least 1 x 1).
  virtual GlyphMask Render(std::string_view utf8, int scale) = 0;
};

}  // namespace lv
