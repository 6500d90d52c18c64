#include "render/tail_diamond.h"

namespace lv {

void DrawTailDiamond(GraphicsDevice& device, QuadVertices& quad, const ScreenPoint& at,
                     const TailDirection& dir, double q, double t, std::uint32_t colour) {
  const double C = q * dir.cA;
  const double S = q * dir.sA;
  quad[0] = ScreenVertex(at.sx + t * S, at.sy - t * C, colour, 0, 1);  // rear
  quad[1] = ScreenVertex(at.sx + C, at.sy + S, colour, 0, 0);          // side
  quad[2] = ScreenVertex(at.sx - C, at.sy - S, colour, 1, 1);          // other side
  quad[3] = ScreenVertex(at.sx - S, at.sy + C, colour, 1, 0);          // front
  device.DrawQuad(quad);
}

}  // namespace lv
