// The countdown's picture, in the overlay's style (render/overlay_style.h): in the last minute
// the seconds still to go, large and centred, over a gauge that empties with them; in the
// finale the greeting, centred ("Happy New Year!" over the year that has begun, or "Cheers!"
// at another time of day); the text in a dark outline, readable over any burst. Nothing at any
// other moment. Drawn into BackBuffer like the camera text, so a number that changes fades away
// under the next. The text lives in a buffer of its own: a frame allocates nothing.
#pragma once

#include <string_view>

#include "render/boxes.h"
#include "render/graphics_device.h"
#include "sim/scene.h"

namespace lv {

class CountdownPicture {
 public:
  // Under the mixing mode with no texture bound. Leaves BackBuffer's text style `overlay`.
  void Draw(const Scene& s, GraphicsDevice& device, QuadVertices& quad, TextStyle overlay);

 private:
  void DrawSeconds(const Scene& s, GraphicsDevice& device, QuadVertices& quad, int overlayScale);
  void DrawGreeting(const Scene& s, GraphicsDevice& device, int overlayScale);

  char text_[16] = {};
};

// A line of text centred across the screen with its middle at `middleY`, at `scale` or, where
// that would not fit in nine tenths of the width, at the largest scale that does, in a dark
// outline a quarter of a scaled pixel wide (at least one pixel): the same line in the outline's
// colour shifted to the eight sides first. Leaves BackBuffer's text style at that scale;
// returns the box the line filled.
TextExtent DrawCentredLine(const Scene& s, GraphicsDevice& device, std::string_view text,
                           TextStyle style, int middleY);

}  // namespace lv
