// Where each output's part of a sky spanning several outputs lies: the scene at the size of the
// outputs' bounding box in the compositor's layout, at the largest of their scales, so that the
// parts meet whatever each output's density (the compositor scales a part down on an output of
// a smaller scale). Where the compositor has not said where the outputs lie (no xdg-output),
// they stand side by side in the order given. No Wayland here: the outputs' values only.
#pragma once

#include <vector>

#include "gl/gl_context.h"

namespace lv {

struct OutputPlace {
  bool placed;     // whether x and y are the layout's
  int x, y;        // the top-left corner in the layout's logical units
  PixelSize size;  // in logical units
  int scale;
};

// Where a part lies in a scene larger than it: its top-left corner in the scene's device
// pixels, and the scale every part of that scene draws at.
struct ScenePart {
  int x = 0, y = 0;
  int scale = 1;
  bool operator==(const ScenePart&) const = default;
};

struct SpanLayout {
  PixelSize scene;               // in device pixels
  std::vector<ScenePart> parts;  // in the order of the outputs
};

SpanLayout LayOutSpan(const std::vector<OutputPlace>& outputs);

}  // namespace lv
