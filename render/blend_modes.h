// The two blend-state sets every quad is drawn under. ADD_DRAW_MODE adds light (the
// particles); MIX_DRAW_MODE mixes by the vertex alpha (overlay boxes, title image, the fade).
// Each issues its whole list of states; nothing is restored afterwards, so the mode stays in
// force until the other one is selected.
#pragma once

#include "render/graphics_device.h"

namespace lv {

void ADD_DRAW_MODE(GraphicsDevice& device);
void MIX_DRAW_MODE(GraphicsDevice& device);

}  // namespace lv
