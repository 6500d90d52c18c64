#include "base/color.h"
#include "base/numbers.h"
#include "render/overlay_style.h"
#include "render/renderer.h"

namespace lv {

namespace {
// Phases of the run, in milliseconds of Elapsed.
constexpr std::int32_t kTitleCollapseStart = 30000;
constexpr std::int32_t kTitleGone = 32000;
constexpr std::int32_t kOverlayGone = 35000;

constexpr std::uint32_t kCountBack = 0x80606060;
constexpr std::uint32_t kTitleTint = 0x80FFFFFF;
constexpr std::uint32_t kLoadBar = 0x80F0C0C0;

constexpr const char* kCameraMovingText = "視点移動中";

// Sizes of an ordinary-density screen, in its pixels.
constexpr int kTitleWidth = 256;
constexpr int kTitleHeight = 128;
constexpr int kCameraTextRise = 20;  // from the bottom edge to the text's top
constexpr int kFrameRateRise = 40;   // one line above the camera text
constexpr int kLoadBarHeight = 5;
}  // namespace

void Renderer::OverlayBox(double x1, double y1, double x2, double y2, std::uint32_t colour) {
  const double k = overlayScale_;
  DrawScreenBox(device_, quad_, x1 * k, y1 * k, x2 * k, y2 * k, colour);
}

bool Renderer::OverlayFits() const {
  return s_.screenWidth >= options_.overlayMinWidth * overlayScale_;
}

void Renderer::DrawFrameRate() {
  frameRate_.Count(s_.elapsed);
  const std::string_view text = frameRate_.Text();
  if (text.empty()) return;
  const auto rise = static_cast<std::int16_t>(kFrameRateRise * overlayScale_);
  device_.DrawText(Surface::kBackBuffer, 0, Sub16(s_.screenHeight, rise), text);
}

// The turn and distance gauges and the live-particle count, for the first seconds of a run.
void Renderer::DrawOverlay() {
  OverlayBox(0, 20, 104, 30, kGaugeFrame);
  OverlayBox(0, 35, 104, 45, kGaugeFrame);
  OverlayBox(1, 21, 103, 29, kGaugeTrack);
  OverlayBox(1, 36, 103, 44, kGaugeTrack);
  // 0..359 degrees onto 0..89.75 pixels.
  const double m = (Add16(s_.camYaw, 360) % 360) / 3.6 * 0.9;
  OverlayBox(m + 2, 22, m + 12, 28, kGaugeFill);
  OverlayBox(2, 37, (s_.camDist - 2000) / 40 + 2, 43, kGaugeFill);
  OverlayBox(0, 0, 514, 8, kCountBack);
  // One pixel per four particles, lavender blue when empty to salmon pink when full.
  const double full = s_.liveCount / 4096.0;
  OverlayBox(
      1, 1, s_.liveCount / 4.0 + 1, 7,
      CreateColorRGBA(static_cast<float>(0.5 + full), 0.5f, static_cast<float>(1 - full), 0.5f));
}

// The title at the top right, at half its height and opacity; then over two seconds its left
// edge slides to 0 while its bottom edge rises to the top.
void Renderer::DrawTitle() {
  if (s_.elapsed >= kTitleGone) return;
  const auto height = static_cast<std::int16_t>(kTitleHeight * overlayScale_);
  const std::int16_t left =
      Sub16(s_.screenWidth, static_cast<std::int16_t>(kTitleWidth * overlayScale_));
  double x1 = left;
  double y2 = height;
  if (s_.elapsed >= kTitleCollapseStart) {
    const std::int32_t k = kTitleGone - s_.elapsed;
    x1 = left / 2000.0 * k;
    y2 = height / 2000.0 * k;
  }
  device_.SetTexture(Surface::kTitleTexture);
  DrawScreenBox(device_, quad_, x1, 0, s_.screenWidth, y2, kTitleTint);
  device_.ClearTexture();
}

void Renderer::ComposeFirstHalf() {
  device_.ClearTexture();
  device_.SetBlendMode(BlendMode::kMixing);
  const bool fits = OverlayFits();
  if (fits && s_.elapsed < kOverlayGone) DrawOverlay();
  const Rect wholeScreen = PixelRect(0, 0, s_.screenWidth, s_.screenHeight);
  if (fits) DrawTitle();
  if (s_.camMode != 0) {
    const auto rise = static_cast<std::int16_t>(kCameraTextRise * overlayScale_);
    device_.DrawText(Surface::kBackBuffer, 0, Sub16(s_.screenHeight, rise), kCameraMovingText);
  }
  if (options_.showFrameRate) DrawFrameRate();
  if (options_.showClock) clock_.Draw(s_, device_, overlayScale_);
  countdown_.Draw(s_, device_, quad_, TextStyle{kOverlayTextColour, overlayScale_});
  // A copy the device cannot start at once is dropped; this frame is then not shown.
  device_.CopyToScreen(wholeScreen);
}

// Runs after the wait, still in the mixing mode with no texture bound.
void Renderer::ComposeSecondHalf() {
  // Darkening instead of clearing is what leaves the trails. The fade colour is black: only its
  // alpha counts.
  device_.FadeBackBuffer(static_cast<std::uint8_t>(s_.fadeColor >> 24));
  if (OverlayFits() && s_.elapsed < kOverlayGone) {
    const auto height = static_cast<std::int16_t>(kLoadBarHeight * overlayScale_);
    DrawScreenBox(device_, quad_, 0, Sub16(s_.screenHeight, height), s_.loadRatio * s_.screenWidth,
                  s_.screenHeight, kLoadBar);
  }
}

}  // namespace lv
