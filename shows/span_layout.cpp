/*
 * Turns monitor rectangles in layout units into one scene size and an offset per monitor, in two
 * passes, since every offset needs the final bounds and scale.
 */
#include "shows/span_layout.h"

#include <algorithm>
#include <climits>

namespace lv {

SpanLayout LayOutSpan(const std::vector<Monitor>& monitors) {
  SpanLayout layout;
  if (monitors.empty()) return layout;
  int scale = 1, left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
  for (const Monitor& monitor : monitors) {
    scale = std::max(scale, monitor.PixelsPerUnit());
    left = std::min(left, monitor.x);
    top = std::min(top, monitor.y);
    right = std::max(right, monitor.x + monitor.layoutWidth);
    bottom = std::max(bottom, monitor.y + monitor.layoutHeight);
  }
  // Two monitors 1920 wide at x 0 and 1920, scales 1 and 2, give 3840 * 2 = 7680; the second part
  // starts at 3840.
  layout.width = (right - left) * scale;
  layout.height = (bottom - top) * scale;
  for (const Monitor& monitor : monitors)
    layout.parts.push_back(ScenePart{(monitor.x - left) * scale, (monitor.y - top) * scale, scale});
  return layout;
}

}  // namespace lv
