// Text in the saver face's size with no ink: for tests of where panes and shows go, which need
// a device but never look at its letters, and run where no font engine is linked.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "gl/glyph_source.h"

namespace lv::test {

class BlankGlyphs final : public GlyphSource {
 public:
  // 6 x 12 pixels a byte at scale 1, as the face's half-width letters.
  GlyphMask Render(std::string_view utf8, int scale) override {
    GlyphMask mask;
    mask.width = std::max(1, 6 * scale * static_cast<int>(utf8.size()));
    mask.height = 12 * scale;
    mask.coverage.assign(static_cast<std::size_t>(mask.width) * mask.height, 0);
    return mask;
  }
};

}  // namespace lv::test
