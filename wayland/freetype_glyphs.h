// The saver's text face drawn by FreeType (gl/glyph_source.h), the face found by fontconfig
// among the families Qt's host asks for, in the same order, and rasterised as Qt's FreeType
// engine does a bold face without anti-aliasing: hinted for monochrome, one pixel size, bold
// synthesised where the face has none; so a line comes out as the X11 host draws it.
// Lives on the thread of the devices that use it.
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
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The one the Wayland devices share, made on first use.
GlyphSource& SaverGlyphs();

}  // namespace lv
