// What Main asks of the drawing side, one call per step of its set-up and frame. render/
// implements it on the graphics device; tests record the calls. Every call may throw
// GraphicsError, which Main's exit path handles.
#pragma once

namespace lv {

class Display {
 public:
  virtual ~Display() = default;

  // Set-up.
  virtual void DrawGlowSprite() = 0;   // the glow into GlowTexture
  virtual void ClearBackBuffer() = 0;  // the only clear BackBuffer ever gets
  virtual void PrepareText() = 0;      // text colour and font of BackBuffer
  virtual void StartScene() = 0;       // linear magnification, then the one open scene

  // Frame.
  virtual void DrawParticles() = 0;      // the display method chosen by drawMethod
  virtual void ComposeFirstHalf() = 0;   // overlay, title, camera text, copy to screen
  virtual void ComposeSecondHalf() = 0;  // fade box and load bar
};

// A display that draws nothing: for a scene without a window (the simulation tool), or the
// mirror's copies, which the lead's device makes when it presents.
class NoDisplay : public Display {
 public:
  void DrawGlowSprite() override {}
  void ClearBackBuffer() override {}
  void PrepareText() override {}
  void StartScene() override {}
  void DrawParticles() override {}
  void ComposeFirstHalf() override {}
  void ComposeSecondHalf() override {}
};

}  // namespace lv
