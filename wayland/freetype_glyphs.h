// The saver's text face drawn by FreeType (gl/glyph_source.h), the face found by fontconfig
// among the families Qt's host asks for, in the same order, and drawn as Qt's FreeType engine
// and raster painter draw it without anti-aliasing, so that a line looks as on the X11 host:
// laid out and measured on glyphs hinted for monochrome, bold synthesised below 64 pixels where
// the face has none; up to 64 pixels drawn from those glyphs' bitmaps (the same pixels as
// Qt's), larger ones filled from their unhinted outlines (where Qt's own rasteriser fills
// them: a few pixels on curved edges come out otherwise). Lives on the thread of the devices
// that use it.
#pragma once

#include <memory>

#include "gl/glyph_source.h"

namespace lv {

class FreeTypeGlyphs final : public GlyphSource {
 public:
  // Throws RuntimeError when fontconfig finds no face or FreeType cannot open it.
  FreeTypeGlyphs();
  ~FreeTypeGlyphs() override;
  FreeTypeGlyphs(const FreeTypeGlyphs&) = delete;
  FreeTypeGlyphs& operator=(const FreeTypeGlyphs&) = delete;

  GlyphMask Render(std::string_view utf8, int scale) override;

 private:
  void DrawOutline(unsigned glyph, int x, int baseline, GlyphMask& mask);
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The one the Wayland devices share, made on first use.
GlyphSource& SaverGlyphs();

}  // namespace lv
