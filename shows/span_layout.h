// Where each monitor's part of a sky spanning several monitors lies, one rule for every host:
// the scene is the monitors' bounding box in the layout at the most device pixels per layout
// unit any of them has, each part at its place in it at that scale, so the parts meet whatever
// each monitor's density: a window system that scales surfaces (Wayland) shows a part drawn at
// a larger scale smaller on a monitor of a smaller one; where the layout is in device pixels
// (X11) every monitor has one pixel per unit and the parts are the monitors' own pixels.
#pragma once

#include <vector>

#include "shows/monitor.h"

namespace lv {

// Where a part lies in a scene larger than it: its top-left corner in the scene's device
// pixels, and the scale every part of that scene draws at.
struct ScenePart {
  int x = 0, y = 0;
  int scale = 1;
  bool operator==(const ScenePart&) const = default;
};

struct SpanLayout {
  int width = 0, height = 0;     // the scene's, in device pixels
  std::vector<ScenePart> parts;  // in the order of the monitors
};

SpanLayout LayOutSpan(const std::vector<Monitor>& monitors);

}  // namespace lv
