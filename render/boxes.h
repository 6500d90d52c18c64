// Screen boxes and rectangle records. DrawScreenBox draws an axis-aligned box in pixels through
// the scratch quad, under whatever blend mode and texture are in force (a bound texture is
// stretched over the whole box). PixelRect builds the record the clear and copy operations take.
#pragma once

#include <cstdint>

#include "render/graphics_device.h"

namespace lv {

// The scratch quad every sprite and box is written into just before it is drawn.
using QuadVertices = Vertex[4];

// (x1, y1) and (x2, y2) are opposite corners; with x1 < x2 and y1 < y2 the triangles run
// clockwise on screen and survive culling. Corners are taken as single precision.
void DrawScreenBox(GraphicsDevice& device, QuadVertices& quad, double x1, double y1, double x2,
                   double y2, std::uint32_t colour);

// Each side rounded to a whole pixel, halves to even.
Rect PixelRect(double left, double top, double right, double bottom);

// A vertex at a point computed in double precision; vertices keep single precision.
inline Vertex ScreenVertex(double sx, double sy, std::uint32_t colour, float tu, float tv) {
  return Vertex{static_cast<float>(sx), static_cast<float>(sy), colour, tu, tv};
}

}  // namespace lv
