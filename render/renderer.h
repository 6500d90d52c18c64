// The drawing side of the saver: implements Main's display calls on a graphics device for
// one scene. Owns the scratch Quad every sprite and box goes through; keeps no other state.
// Set-up calls and the method dispatch are in renderer.cpp, the glow sprite in
// glow_sprite.cpp, the two halves of the frame composition in composition.cpp.
#pragma once

#include "render/graphics_device.h"
#include "render/boxes.h"
#include "sim/display.h"
#include "sim/scene.h"

namespace lv {

class Renderer : public Display {
 public:
  Renderer(Scene& scene, GraphicsDevice& device) : s_(scene), device_(device) {}

  void DrawGlowSprite() override;
  void ClearBackBuffer() override;
  void PrepareText() override;
  void StartScene() override;

  void DrawParticles() override;
  void ComposeFirstHalf() override;
  void ComposeSecondHalf() override;

 private:
  void DrawOverlay();
  void DrawTitle();

  Scene& s_;
  GraphicsDevice& device_;
  // Rewritten in full by every draw; its contents between draws mean nothing.
  QuadVertices Quad{};
};

}  // namespace lv
