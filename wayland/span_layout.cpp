/*
 * Places outputs in one scene, in device pixels at the highest scale among them.
 */
#include "wayland/span_layout.h"

#include <algorithm>
#include <climits>

namespace lv {

SpanLayout LayOutSpan(const std::vector<OutputPlace>& outputs) {
  // One unplaced output discards all positions; they then stand in a row from 0.
  const bool placed = std::all_of(outputs.begin(), outputs.end(),
                                  [](const OutputPlace& output) { return output.placed; });
  SpanLayout layout;
  // Without outputs the INT_MAX and INT_MIN bounds would overflow below.
  if (outputs.empty()) return layout;
  int scale = 1, left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
  for (const OutputPlace& output : outputs) {
    const int x = placed ? output.x : (layout.parts.empty() ? 0 : right);
    const int y = placed ? output.y : 0;
    layout.parts.push_back(ScenePart{x, y, 1});
    scale = std::max(scale, output.scale);
    left = std::min(left, x);
    top = std::min(top, y);
    right = std::max(right, x + output.size.width);
    bottom = std::max(bottom, y + output.size.height);
  }
  layout.scene = PixelSize{(right - left) * scale, (bottom - top) * scale};
  // With left at -1280 and scale 2, x = 0 becomes 2560.
  for (ScenePart& part : layout.parts)
    part = ScenePart{(part.x - left) * scale, (part.y - top) * scale, scale};
  return layout;
}

}  // namespace lv
