// The diamond every display method draws a particle with: turned to the particle's screen
// motion, its side and front corners q from the centre and its rear corner pulled out t times
// as far behind. With t = 1 it is a plain diamond; with the straight-down direction it is the
// untailed sprite. The texture's corners sit on the diamond's, so a stretched rear corner
// thins the glow into a streak.
#pragma once

#include <cstdint>

#include "render/boxes.h"
#include "render/graphics_device.h"
#include "render/projection.h"

namespace lv {

// Direction terms of a particle moving straight down the screen (table index 0).
inline constexpr TailDirection kStraightDown{1, 1, 0};

void DrawTailDiamond(GraphicsDevice& device, QuadVertices& quad, const ScreenPoint& at,
                     const TailDirection& dir, double q, double t, std::uint32_t colour);

}  // namespace lv
