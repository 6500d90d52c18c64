// The saver's text through GDI: each line drawn into a DIB section in the saver's face, bold
// 9-point Gothic (12 pixels at scale 1; "ＭＳ ゴシック", else the faces every Windows or Wine
// has) without anti-aliasing, and cut to the line's box and its ink (gl/glyph_source.h).
// One font per scale, made when first asked for. Lives on the saver's thread.
#pragma once

#include <map>

#include "gl/glyph_source.h"
#include "windows/win32.h"

namespace lv {

class GdiGlyphs final : public GlyphSource {
 public:
  GdiGlyphs();
  ~GdiGlyphs() override;
  GdiGlyphs(const GdiGlyphs&) = delete;
  GdiGlyphs& operator=(const GdiGlyphs&) = delete;

  GlyphMask Render(std::string_view utf8, int scale) override;

 private:
  HFONT Font(int scale);

  HDC dc_;
  std::map<int, HFONT> fonts_;
};

}  // namespace lv
