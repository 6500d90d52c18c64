// The drawing side of the saver: implements Main's display calls on a graphics device for
// one scene. Owns the scratch quad every sprite and box goes through; keeps no other state
// than the overlay scale, the host's options and the frame-rate measure they may ask for.
// Set-up calls and the method dispatch are in renderer.cpp, the glow sprite in
// glow_sprite.cpp, the two halves of the frame composition in composition.cpp.
//
// Everything is drawn in device pixels. On a high-density screen the overlay (the gauges, the
// count and load bars, the title picture and the camera text) is drawn `overlayScale` times
// its size and placed so that it keeps its physical size and place; at scale 1 it is drawn
// exactly as on a screen of ordinary density. Particles follow the device pixels anyway.
#pragma once

#include <cstdint>
#include <optional>

#include "interfaces/display.h"
#include "render/boxes.h"
#include "render/clock_text.h"
#include "render/countdown_picture.h"
#include "render/frame_rate.h"
#include "render/graphics_device.h"
#include "sim/scene.h"

namespace lv {

// The overlay scale for a screen of this device-pixel ratio: the ratio rounded to a whole
// number, 1 to 8 (8 is twice the densest screens made).
int OverlayScale(double devicePixelRatio);

// What a host asks of the picture besides the show. The defaults draw the show as "/S" does.
struct RenderOptions {
  // The overlay (gauges, count bar, title, load bar) is drawn only while screenWidth is at
  // least this many pixels of an ordinary-density screen: in a host's small preview it would
  // hide most of the show.
  std::int16_t overlayMinWidth = 0;
  // The frame rate in the bottom left corner, above the camera text.
  bool showFrameRate = false;
  // The seed the sky was given, shown beside the frame rate ("33.3 fps  seed 7").
  std::optional<std::uint64_t> seed = std::nullopt;
  // The local time in the bottom right corner (render/clock_text.h), once Main follows a wall
  // clock.
  bool showClock = false;
  // Main's clock steps by frames, not by the wall clock (sim/frame_exact_clock.h): read where
  // Main is made, not here.
  bool frameExact = false;
};

// Below this width a window is a preview, and the overlay would hide most of the show: the
// hosts' overlayMinWidth outside the full screen.
inline constexpr std::int16_t kPreviewWidth = 800;

class Renderer : public Display {
 public:
  Renderer(Scene& scene, GraphicsDevice& device, int overlayScale = 1, RenderOptions options = {})
      : s_(scene), device_(device), overlayScale_(overlayScale), options_(options) {
    if (options.seed) frameRate_.ShowSeed(*options.seed);
  }

  // For a screen whose density changed after set-up: the text style follows at once.
  void SetOverlayScale(int scale);
  int OverlayScale() const { return overlayScale_; }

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
  // DrawScreenBox with the corners given in pixels of an ordinary-density screen from the top left.
  void OverlayBox(double x1, double y1, double x2, double y2, std::uint32_t colour);

  Scene& s_;
  GraphicsDevice& device_;
  int overlayScale_;
  const RenderOptions options_;
  FrameRate frameRate_;
  CountdownPicture countdown_;
  ClockText clock_;
  // Rewritten in full by every draw; its contents between draws mean nothing.
  QuadVertices quad_{};
};

}  // namespace lv
