// The four display methods, one per drawMethod 0..3. Each selects the additive mode, binds the
// glow sprite when useTexture is 1 (otherwise leaves the texture as the composition left it:
// none) and draws every live particle, in slot order, as one or two diamonds in its colour:
//   EasyDraw   one plain diamond, half-diagonal k / 2.5;
//   SpeedyDraw one tail diamond, q = 2s stretched L times (s = k / 5);
//   NormalDraw a plain core q = s, then the SpeedyDraw streak q = 2s stretched L times;
//   OldDraw    a streak q = s stretched L times, then a plain glow q = 2s.
// They allocate nothing; every quad goes through the one scratch quad.
#pragma once

#include "render/boxes.h"
#include "render/graphics_device.h"
#include "sim/scene.h"

namespace lv {

void EasyDraw(const Scene& s, GraphicsDevice& device, QuadVertices& quad);
void SpeedyDraw(const Scene& s, GraphicsDevice& device, QuadVertices& quad);
void NormalDraw(const Scene& s, GraphicsDevice& device, QuadVertices& quad);
void OldDraw(const Scene& s, GraphicsDevice& device, QuadVertices& quad);

}  // namespace lv
