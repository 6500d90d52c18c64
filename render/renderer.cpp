#include "render/renderer.h"

#include <cmath>

#include "render/display_methods.h"

namespace lv {

namespace {
// A light pink.
constexpr std::uint32_t kTextColour = 0xFFC0C0;
constexpr int kMaxOverlayScale = 8;
}  // namespace

// The bounds also keep a nonsensical ratio (zero, negative, not a number, huge) out of the
// 16-bit overlay geometry.
int OverlayScale(double devicePixelRatio) {
  if (!(devicePixelRatio >= 1)) return 1;
  if (devicePixelRatio >= kMaxOverlayScale) return kMaxOverlayScale;
  return static_cast<int>(std::lround(devicePixelRatio));
}

void Renderer::SetOverlayScale(int scale) {
  if (scale == overlayScale_) return;
  overlayScale_ = scale;
  PrepareText();
}

void Renderer::ClearBackBuffer() {
  device_.ColorFill(Surface::kBackBuffer, PixelRect(0, 0, s_.screenWidth, s_.screenHeight), 0);
}

void Renderer::PrepareText() {
  device_.SetTextStyle(Surface::kBackBuffer, TextStyle{kTextColour, overlayScale_});
}

// A glow sprite drawn larger than its texture stays smooth.
void Renderer::StartScene() { device_.SetMagnificationFilter(TextureFilter::kLinear); }

void Renderer::DrawParticles() {
  switch (s_.drawMethod) {
    case 0:
      EasyDraw(s_, device_, quad_);
      break;
    case 1:
      SpeedyDraw(s_, device_, quad_);
      break;
    case 2:
      NormalDraw(s_, device_, quad_);
      break;
    case 3:
      OldDraw(s_, device_, quad_);
      break;
    default:
      break;  // an edited store: no particles, the rest of the frame as usual
  }
}

}  // namespace lv
