/*
 * Computes a particle's four corners from its direction terms and passes the quad on to the
 * device.
 */
#include "render/tail_diamond.h"

namespace lv {

void DrawTailDiamond(GraphicsDevice& device, QuadVertices& quad, const ScreenPoint& at,
                     const TailDirection& dir, double q, double t, std::uint32_t colour) {
  const double qCos = q * dir.cA;
  const double qSin = q * dir.sA;
  // With cA 1, sA 0, q 4 and t 3, the rear lies 12 above the centre and the front 4 below.
  quad[0] = ScreenVertex(at.sx + t * qSin, at.sy - t * qCos, colour, 0, 1);  // rear
  quad[1] = ScreenVertex(at.sx + qCos, at.sy + qSin, colour, 0, 0);          // side
  quad[2] = ScreenVertex(at.sx - qCos, at.sy - qSin, colour, 1, 1);          // other side
  quad[3] = ScreenVertex(at.sx - qSin, at.sy + qCos, colour, 1, 0);          // front
  device.DrawQuad(quad);
}

}  // namespace lv
