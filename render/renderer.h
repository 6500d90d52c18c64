// The drawing side of the saver: implements Main's display calls on a graphics device for
// one scene. Owns the scratch Quad every sprite and box goes through, and the frame-rate
// measure when the host asks for it; keeps no other state. Set-up calls and the method
// dispatch are in renderer.cpp, the glow sprite in glow_sprite.cpp, the two halves of the
// frame composition in composition.cpp.
#pragma once

#include "render/graphics_device.h"
#include "render/boxes.h"
#include "render/frame_rate.h"
#include "sim/display.h"
#include "sim/scene.h"

namespace lv {

// What a host asks of the picture besides the show. The defaults draw the show as "/S" does.
struct RenderOptions {
  // The overlay (gauges, count bar, title, load bar) is drawn only while ScreenWidth is at
  // least this: in a host's small preview it would hide most of the show.
  std::int16_t overlayMinWidth = 0;
  // The frame rate in the bottom left corner, above the camera text.
  bool showFrameRate = false;
};

class Renderer : public Display {
 public:
  Renderer(Scene& scene, GraphicsDevice& device, RenderOptions options = {})
      : s_(scene), device_(device), options_(options) {}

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
  void DrawFrameRate();
  bool OverlayFits() const;

  Scene& s_;
  GraphicsDevice& device_;
  const RenderOptions options_;
  FrameRate frameRate_;
  // Rewritten in full by every draw; its contents between draws mean nothing.
  QuadVertices Quad{};
};

}  // namespace lv
