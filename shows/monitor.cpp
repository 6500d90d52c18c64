/*
 * Compares monitors by their rectangles in layout units to choose which get a show, then picks the
 * one that leads.
 */
#include "shows/monitor.h"

namespace lv {

int Monitor::PixelsPerUnit() const {
  // Whole-number division, so 3840 pixels over 2560 units give 1; a layout width of 0 also gives 1
  // instead of dividing by zero.
  return layoutWidth > 0 && width >= layoutWidth ? width / layoutWidth : 1;
}

namespace {

bool Inside(const Monitor& inner, const Monitor& outer) {
  // Shared edges count as inside, which lets SameArea test equality by asking both ways.
  return inner.x >= outer.x && inner.y >= outer.y &&
         inner.x + inner.layoutWidth <= outer.x + outer.layoutWidth &&
         inner.y + inner.layoutHeight <= outer.y + outer.layoutHeight;
}

bool SameArea(const Monitor& a, const Monitor& b) { return Inside(a, b) && Inside(b, a); }

}  // namespace

std::vector<Monitor> MonitorsToCover(const std::vector<Monitor>& monitors) {
  std::vector<Monitor> covered;
  for (std::size_t i = 0; i < monitors.size(); ++i) {
    bool inside = false;
    for (std::size_t j = 0; j < monitors.size() && !inside; ++j) {
      if (i == j || !Inside(monitors[i], monitors[j])) continue;
      // Equal areas lie inside each other: the first of them stays.
      inside = !SameArea(monitors[i], monitors[j]) || j < i;
    }
    if (!inside) covered.push_back(monitors[i]);
  }
  return covered;
}

std::size_t LeadMonitor(const std::vector<Monitor>& covered) {
  for (std::size_t i = 0; i < covered.size(); ++i)
    if (covered[i].primary) return i;
  return 0;
}

}  // namespace lv
