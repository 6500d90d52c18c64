#include "wayland/freetype_glyphs.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "base/errors.h"

namespace lv {
namespace {

// The families of x11/qt_glyph_source.cpp, in its order.
constexpr const char* kFamilies[] = {"ＭＳ ゴシック",    "IPAGothic",  "MS Gothic",
                                     "IPAexGothic",      "IPAPGothic", "Noto Sans Mono CJK JP",
                                     "Noto Sans CJK JP", "VL Gothic"};
constexpr int kPixelSize = 12;
// Qt synthesises bold only below this size, and draws glyphs from bitmaps up to this size;
// larger ones it fills as their outlines, unhinted.
constexpr int kBoldBelow = 64, kLargestBitmap = 64;

// The code points of UTF-8 text; a malformed byte stands for U+FFFD.
std::vector<char32_t> CodePoints(std::string_view utf8) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const int extra = lead < 0x80       ? 0
                      : lead >> 5 == 6  ? 1
                      : lead >> 4 == 14 ? 2
                      : lead >> 3 == 30 ? 3
                                        : -1;
    char32_t c = extra == 0   ? lead
                 : extra == 1 ? lead & 0x1F
                 : extra == 2 ? lead & 0x0F
                              : lead & 0x07;
    bool ok =
        extra >= 0 && i + static_cast<std::size_t>(extra) < utf8.size() + (extra == 0 ? 1 : 0);
    for (int k = 1; ok && k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
      ok = next >> 6 == 2;
      c = c << 6 | (next & 0x3F);
    }
    out.push_back(ok ? c : U'\uFFFD');
    i += ok ? static_cast<std::size_t>(extra) + 1 : 1;
  }
  return out;
}

// The line's ascent and descent in whole pixels at the face's size, as Qt reads them: the OS/2
// table's typographic values where the face says to use them, else its Windows values, else
// the horizontal header's; each scaled exactly and then rounded on its own.
struct LineMetrics {
  FT_Pos ascent26, descent26;  // 26.6 fixed point
};
LineMetrics LineMetricsOf(FT_Face face) {
  FT_Long up = face->ascender, down = -face->descender;
  if (const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
      os2 && os2->version != 0xFFFF) {
    constexpr FT_UShort kUseTypoMetrics = 1 << 7;
    if (os2->fsSelection & kUseTypoMetrics) {
      up = os2->sTypoAscender;
      down = -os2->sTypoDescender;
    } else if (os2->usWinAscent != 0 || os2->usWinDescent != 0) {
      up = os2->usWinAscent;
      down = os2->usWinDescent;
    }
  }
  const FT_Fixed yScale = face->size->metrics.y_scale;
  return {FT_MulFix(up, yScale), FT_MulFix(down, yScale)};
}

// 26.6 fixed point to whole pixels, still 26.6, and to an int (halves up).
FT_Pos Floor26(FT_Pos v) { return v & -64; }
FT_Pos Ceil26(FT_Pos v) { return (v + 63) & -64; }
FT_Pos Round26(FT_Pos v) { return (v + 32) & -64; }
int RoundDown26(FT_Pos v) { return static_cast<int>(Round26(v) / 64); }

// A glyph's box in whole pixels: left and top from the pen on the baseline (y upward).
struct GlyphBox {
  int left, top, width, rows;
};
GlyphBox BoxOf(const FT_Glyph_Metrics& m) {
  const FT_Pos left = Floor26(m.horiBearingX), right = Ceil26(m.horiBearingX + m.width);
  const FT_Pos top = Ceil26(m.horiBearingY), bottom = Floor26(m.horiBearingY - m.height);
  return {static_cast<int>(left / 64), static_cast<int>(top / 64),
          static_cast<int>((right - left) / 64), static_cast<int>((top - bottom) / 64)};
}

// Pixel (x, y) of a one-bit-a-pixel bitmap, the first pixel of a row in the top bit.
bool BitSet(const std::vector<unsigned char>& bits, int pitch, int x, int y) {
  const std::size_t byte = static_cast<std::size_t>(y) * static_cast<std::size_t>(pitch) +
                           static_cast<std::size_t>(x / 8);
  return (bits[byte] & (0x80 >> (x % 8))) != 0;
}

// A glyph's bitmap in its box: left and top from the pen on the baseline, one bit a pixel, the
// first pixel of a row in the top bit of its first byte, rows 32-bit aligned.
struct PlacedGlyph {
  int left, top, width, rows;
  std::vector<unsigned char> bits;
  int Pitch() const { return (width + 31) / 32 * 4; }
};

}  // namespace

struct FreeTypeGlyphs::Impl {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  bool embolden = false;

  ~Impl() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

FreeTypeGlyphs::FreeTypeGlyphs() : impl_(std::make_unique<Impl>()) {
  FcPattern* pattern = FcPatternCreate();
  for (const char* family : kFamilies)
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_BOLD);
  FcPatternAddDouble(pattern, FC_PIXEL_SIZE, kPixelSize);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  FcChar8* file = nullptr;
  int index = 0;
  FcBool embolden = FcFalse;
  std::string path;
  if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
    path = reinterpret_cast<const char*>(file);
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    FcPatternGetBool(match, FC_EMBOLDEN, 0, &embolden);
  }
  if (match) FcPatternDestroy(match);
  if (path.empty()) throw RuntimeError("fontconfig finds no Gothic face for the saver's text");
  impl_->embolden = embolden == FcTrue;
  if (FT_Init_FreeType(&impl_->library) ||
      FT_New_Face(impl_->library, path.c_str(), index, &impl_->face))
    throw RuntimeError("FreeType cannot open the saver's face " + path);
}

FreeTypeGlyphs::~FreeTypeGlyphs() = default;

GlyphMask FreeTypeGlyphs::Render(std::string_view utf8, int scale) {
  FT_Face face = impl_->face;
  const int pixels = kPixelSize * scale;
  FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixels));
  const LineMetrics line = LineMetricsOf(face);
  const bool bold = impl_->embolden && pixels < kBoldBelow;
  const bool outlines = pixels > kLargestBitmap;
  struct Pen {
    FT_UInt glyph;
    int x;
  };
  std::vector<Pen> pens;  // for outlines

  // Each glyph's bitmap on the line, the baseline at y = 0 (y downward), the pen from x = 0;
  // the ink's box starts as the line's box.
  std::vector<PlacedGlyph> glyphs;
  int pen = 0;
  int inkLeft = INT_MAX, inkRight = INT_MIN, inkBottom = INT_MIN;
  FT_Pos inkTop = -line.ascent26;
  for (char32_t c : CodePoints(utf8)) {
    const FT_UInt index = FT_Get_Char_Index(face, c);
    if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_TARGET_MONO)) continue;
    FT_GlyphSlot slot = face->glyph;
    // The line is laid out on the face's own advances, the glyphs measured (and drawn from
    // bitmaps) bold in boxes that the bolder strokes grow.
    const FT_Pos advance = slot->advance.x;
    if (bold) FT_GlyphSlot_Embolden(slot);
    const GlyphBox box = BoxOf(slot->metrics);
    PlacedGlyph g{pen + box.left, -box.top, box.width, box.rows, {}};
    inkLeft = std::min(inkLeft, g.left);
    inkTop = std::min<FT_Pos>(inkTop, FT_Pos{g.top} * 64);
    inkRight = std::max(inkRight, g.left + g.width);
    inkBottom = std::max(inkBottom, g.top + g.rows);
    if (outlines) {
      pens.push_back({index, pen});
    } else if (g.width > 0 && g.rows > 0 && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
      FT_Outline_Translate(&slot->outline, -FT_Pos{box.left} * 64,
                           -FT_Pos{box.top - box.rows} * 64);
      g.bits.assign(static_cast<std::size_t>(g.Pitch()) * static_cast<std::size_t>(g.rows), 0);
      FT_Bitmap bitmap{};
      bitmap.rows = static_cast<unsigned>(g.rows);
      bitmap.width = static_cast<unsigned>(g.width);
      bitmap.pitch = g.Pitch();
      bitmap.buffer = g.bits.data();
      bitmap.num_grays = 2;
      bitmap.pixel_mode = FT_PIXEL_MODE_MONO;
      FT_Outline_Get_Bitmap(impl_->library, &slot->outline, &bitmap);
      glyphs.push_back(std::move(g));
    }
    pen += static_cast<int>(Round26(advance) >> 6);
  }
  if (inkLeft == INT_MAX) return GlyphMask{1, 1, 0, 0, {0}};
  // The ink's box in whole pixels, as Qt rounds it: its corner and its size each on its own.
  const FT_Pos lineBottom = line.descent26;
  const FT_Pos inkHeight =
      std::max<FT_Pos>(line.ascent26 + line.descent26,
                       std::max<FT_Pos>(FT_Pos{inkBottom} * 64, lineBottom) - inkTop);
  const int boxTop = RoundDown26(inkTop), boxHeight = RoundDown26(inkHeight);
  const int ascent = RoundDown26(line.ascent26), descent = RoundDown26(line.descent26);
  const int left = std::min(0, inkLeft);
  const int right = std::max(pen, inkRight);
  const int top = std::min(0, boxTop + ascent);
  const int bottom = std::max(ascent + descent, boxTop + boxHeight + ascent);
  GlyphMask mask{std::max(1, right - left), std::max(1, bottom - top), -left, -top, {}};
  mask.coverage.assign(static_cast<std::size_t>(mask.width) * static_cast<std::size_t>(mask.height),
                       0);
  // The baseline of the mask's line box.
  const int baseX = mask.originX, baseY = mask.originY + ascent;
  for (const PlacedGlyph& g : glyphs)
    for (int y = 0; y < g.rows && !g.bits.empty(); ++y)
      for (int x = 0; x < g.width; ++x) {
        const int mx = baseX + g.left + x, my = baseY + g.top + y;
        if (mx < 0 || my < 0 || mx >= mask.width || my >= mask.height) continue;
        if (BitSet(g.bits, g.Pitch(), x, y)) mask.At(mx, my) = 255;
      }
  for (const Pen& p : pens) DrawOutline(p.glyph, baseX + p.x, baseY, mask);
  return mask;
}

// The glyph's unhinted outline filled into the mask, its origin at (x, baseline).
void FreeTypeGlyphs::DrawOutline(unsigned glyph, int x, int baseline, GlyphMask& mask) {
  FT_Face face = impl_->face;
  if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) ||
      face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
    return;
  FT_Outline& outline = face->glyph->outline;
  // The bitmap's bottom row is y = 0 of the outline.
  FT_Outline_Translate(&outline, FT_Pos{x} * 64, FT_Pos{mask.height - baseline} * 64);
  const int pitch = (mask.width + 7) / 8;
  std::vector<unsigned char> bits(static_cast<std::size_t>(pitch) *
                                  static_cast<std::size_t>(mask.height));
  FT_Bitmap bitmap{};
  bitmap.rows = static_cast<unsigned>(mask.height);
  bitmap.width = static_cast<unsigned>(mask.width);
  bitmap.pitch = pitch;
  bitmap.buffer = bits.data();
  bitmap.num_grays = 2;
  bitmap.pixel_mode = FT_PIXEL_MODE_MONO;
  FT_Outline_Get_Bitmap(impl_->library, &outline, &bitmap);
  for (int y = 0; y < mask.height; ++y)
    for (int i = 0; i < mask.width; ++i)
      if (BitSet(bits, pitch, i, y)) mask.At(i, y) = 255;
}

GlyphSource& SaverGlyphs() {
  static FreeTypeGlyphs glyphs;
  return glyphs;
}

}  // namespace lv
