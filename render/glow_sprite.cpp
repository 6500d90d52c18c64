#include "base/color.h"
#include "render/renderer.h"

namespace lv {

// A white centre falling off linearly to black at radius 64, as 65 ever smaller grey discs
// painted over each other. The alpha 0 is not kept: the texture has no alpha channel.
void Renderer::DrawGlowSprite() {
  device_.ColorFill(Surface::kGlowTexture, PixelRect(0, 0, 128, 128), 0);
  for (int i = 0; i <= 64; ++i) {
    const auto level = static_cast<float>(i / 64.0);
    device_.DrawFilledCircle(Surface::kGlowTexture, 64, 64, 64 - i,
                             CreateColorRGBA(level, level, level, 0));
  }
}

}  // namespace lv
