#include "render/renderer.h"

namespace lv {

void Renderer::DrawGlowSprite() {}
void Renderer::ClearBackBuffer() {}
void Renderer::PrepareText() {}
void Renderer::StartScene() {}
void Renderer::DrawParticles() {}
void Renderer::ComposeFirstHalf() {}
void Renderer::ComposeSecondHalf() {}

}  // namespace lv
