/*
 * Has the page's script draw a line of text and copies the answer into a mask that owns its
 * pixels.
 */
#include "web/canvas_glyphs.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "web/page_library.h"

namespace lv {

namespace {
constexpr int kFacePixels = 12;  // 9 points at 96 dots per inch
}

GlyphMask CanvasGlyphs::Render(std::string_view utf8, int scale) {
  // A string_view need not end in a NUL, and the C call needs one.
  const std::string text(utf8);
  std::int32_t* answer = PageGlyphs(text.c_str(), kFacePixels * scale);
  GlyphMask mask;
  mask.width = answer[0];
  mask.height = answer[1];
  mask.originX = answer[2];
  mask.originY = answer[3];
  mask.coverage.resize(static_cast<std::size_t>(mask.width) *
                       static_cast<std::size_t>(mask.height));
  // The coverage starts 16 bytes in, after the four int32 values, and is copied before the block
  // is freed.
  std::memcpy(mask.coverage.data(), answer + 4, mask.coverage.size());
  std::free(answer);
  return mask;
}

}  // namespace lv
