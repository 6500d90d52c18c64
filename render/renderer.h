// The drawing side of the saver: implements Main's display calls on a graphics device for
// one scene. Owns the scratch Quad every sprite and box goes through; keeps no other state.
#pragma once

#include "platform/graphics_device.h"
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
  Scene& s_;
  GraphicsDevice& device_;
};

}  // namespace lv
