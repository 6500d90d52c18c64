#include "render/blend_modes.h"

namespace lv {
namespace {

// Both modes share everything but the destination factor. Colour keying is switched on as
// well, though no texture of the saver carries a key.
void BlendWithDestination(GraphicsDevice& device, Blend destination) {
  device.SetRenderState(RenderState::AlphaBlendEnable, kTrue);
  device.SetRenderState(RenderState::ColorKeyEnable, kTrue);
  device.SetRenderState(RenderState::SrcBlend, static_cast<int>(Blend::SrcAlpha));
  device.SetRenderState(RenderState::DestBlend, static_cast<int>(destination));
  device.SetTextureStageState(TextureStageState::AlphaOp, static_cast<int>(TextureOp::Modulate));
  device.SetTextureStageState(TextureStageState::AlphaArg1, static_cast<int>(TextureArg::Texture));
}

}  // namespace

void ADD_DRAW_MODE(GraphicsDevice& device) { BlendWithDestination(device, Blend::One); }

void MIX_DRAW_MODE(GraphicsDevice& device) { BlendWithDestination(device, Blend::InvSrcAlpha); }

}  // namespace lv
