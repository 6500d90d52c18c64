/*
 * Fills in vertices and rectangles from double coordinates for the device to take.
 */
#include "render/boxes.h"

#include "base/numbers.h"

namespace lv {

void DrawScreenBox(GraphicsDevice& device, QuadVertices& quad, double x1, double y1, double x2,
                   double y2, std::uint32_t colour) {
  // Corners run in strip order, so triangles 0-1-2 and 1-2-3 share the diagonal from top right to
  // bottom left.
  quad[0] = ScreenVertex(x1, y1, colour, 0, 0);
  quad[1] = ScreenVertex(x2, y1, colour, 1, 0);
  quad[2] = ScreenVertex(x1, y2, colour, 0, 1);
  quad[3] = ScreenVertex(x2, y2, colour, 1, 1);
  device.DrawQuad(quad);
}

Rect PixelRect(double left, double top, double right, double bottom) {
  return Rect{R32(left), R32(top), R32(right), R32(bottom)};
}

}  // namespace lv
