/*
 * Turns a line of UTF-8 text into a coverage mask of 0 and 255. Render measures the text in the
 * font cached for the scale, draws it white on black into a padded bitmap, and cuts out the
 * smallest rectangle that holds both the text box and the ink. The calls share one memory DC.
 */
#include "windows/gdi_glyphs.h"

#include <algorithm>
#include <string>

#include "windows/font_faces.h"
#include "windows/wide_text.h"

namespace lv {

GdiGlyphs::GdiGlyphs() : dc_(CreateCompatibleDC(nullptr)) {}

GdiGlyphs::~GdiGlyphs() {
  for (auto& [scale, font] : fonts_) DeleteObject(font);
  DeleteDC(dc_);
}

HFONT GdiGlyphs::Font(int scale) {
  if (const auto it = fonts_.find(scale); it != fonts_.end()) return it->second;
  static const std::wstring kFace = FirstFace(kFixedGothicFaces);
  // A negative height asks for the character height, not the cell height: scale 2 gives -24, so 24
  // pixels.
  HFONT font = CreateFontW(-12 * scale, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                           OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY,
                           FIXED_PITCH | FF_MODERN, kFace.c_str());
  fonts_[scale] = font;
  return font;
}

GlyphMask GdiGlyphs::Render(std::string_view utf8, int scale) {
  scale = std::max(scale, 1);
  const std::wstring text = Wide(utf8);
  SelectObject(dc_, Font(scale));
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc_, &metrics);
  SIZE extent{};
  GetTextExtentPoint32W(dc_, text.c_str(), static_cast<int>(text.size()), &extent);
  const int boxWidth = std::max<int>(extent.cx, 1);
  const int boxHeight = std::max<int>(metrics.tmAscent + metrics.tmDescent, 1);

  // Room around the box for ink that reaches outside it (bold strokes, overhangs).
  const int pad = boxHeight;
  // A box of 60 by 14 gets a pad of 14 on all sides, so the bitmap is 88 by 42.
  const int width = boxWidth + 2 * pad;
  const int height = boxHeight + 2 * pad;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ before = SelectObject(dc_, bitmap);
  RECT all{0, 0, width, height};
  FillRect(dc_, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  SetBkMode(dc_, TRANSPARENT);
  SetTextColor(dc_, RGB(255, 255, 255));
  TextOutW(dc_, pad, pad, text.c_str(), static_cast<int>(text.size()));
  // GDI may batch its drawing, so it has to be flushed before the bits are read directly.
  GdiFlush();

  const auto* pixels = static_cast<const std::uint32_t*>(bits);
  const auto lit = [&](int x, int y) {
    // At 32 bits a pixel the rows need no padding, so width is also the stride. The top byte
    // carries no colour and is masked off.
    return (pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                   static_cast<std::size_t>(x)] &
            0xFFFFFF) != 0;
  };
  // Starting from the box means ink can only enlarge the cut; a line of spaces still gets its full
  // box.
  int left = pad, top = pad, right = pad + boxWidth, bottom = pad + boxHeight;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (!lit(x, y)) continue;
      left = std::min(left, x);
      top = std::min(top, y);
      right = std::max(right, x + 1);
      bottom = std::max(bottom, y + 1);
    }
  }
  GlyphMask mask;
  mask.width = right - left;
  mask.height = bottom - top;
  // Where the box's corner lies in the mask: ink reaching 2 pixels left of the box makes originX
  // 2, and none makes it 0.
  mask.originX = pad - left;
  mask.originY = pad - top;
  mask.coverage.assign(static_cast<std::size_t>(mask.width) * static_cast<std::size_t>(mask.height),
                       0);
  for (int y = 0; y < mask.height; ++y) {
    for (int x = 0; x < mask.width; ++x) mask.At(x, y) = lit(left + x, top + y) ? 255 : 0;
  }
  // The bitmap has to leave the DC before it can be deleted.
  SelectObject(dc_, before);
  DeleteObject(bitmap);
  return mask;
}

}  // namespace lv
