// The device's text glyphs from the browser's canvas text (the page's glyphs() in index.html):
// the saver's face, bold Gothic 12 pixels high at scale 1, drawn by the canvas and cut to a
// mask at half coverage, so that every pixel is a glyph pixel or untouched.
#pragma once

#include "gl/glyph_source.h"

namespace lv {

class CanvasGlyphs final : public GlyphSource {
 public:
  GlyphMask Render(std::string_view utf8, int scale) override;
};

}  // namespace lv
