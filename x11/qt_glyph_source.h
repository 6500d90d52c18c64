// The saver's text face drawn by Qt (gl/glyph_source.h): QFont's families in the face's order,
// a fixed pixel size, no anti-aliasing. Needs a QGuiApplication, of any platform.
#pragma once

#include "gl/glyph_source.h"

namespace lv {

class QtGlyphSource final : public GlyphSource {
 public:
  GlyphMask Render(std::string_view utf8, int scale) override;
};

// The one the Qt devices share.
GlyphSource& QtGlyphs();

}  // namespace lv
