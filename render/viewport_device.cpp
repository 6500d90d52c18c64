/*
 * Shifts back-buffer coordinates from the whole picture to one monitor before forwarding each call
 * to the wrapped device. Fills and screen copies are also clamped to the monitor, whereas circles,
 * text and quads are only moved and may still reach past its edges. State changes, text measuring
 * and fades pass through as they are.
 */
#include "render/viewport_device.h"

#include <algorithm>

namespace lv {

// Clamping each edge on its own turns a rectangle wholly off the monitor into an empty one: with
// x_ 1920 and width_ 1280, left 100 and right 500 both become 0.
Rect ViewportDevice::OnMonitor(Rect whole) const {
  return Rect{std::clamp(whole.left - x_, 0, width_), std::clamp(whole.top - y_, 0, height_),
              std::clamp(whole.right - x_, 0, width_), std::clamp(whole.bottom - y_, 0, height_)};
}

void ViewportDevice::ColorFill(Surface target, Rect rect, std::uint32_t color) {
  device_.ColorFill(target, target == Surface::kBackBuffer ? OnMonitor(rect) : rect, color);
}

void ViewportDevice::CopyToScreen(Rect source) { device_.CopyToScreen(OnMonitor(source)); }

void ViewportDevice::DrawFilledCircle(Surface target, int x, int y, int radius,
                                      std::uint32_t color) {
  if (target == Surface::kBackBuffer) x -= x_, y -= y_;
  device_.DrawFilledCircle(target, x, y, radius, color);
}

void ViewportDevice::SetTextStyle(Surface target, TextStyle style) {
  device_.SetTextStyle(target, style);
}

void ViewportDevice::DrawText(Surface target, int x, int y, std::string_view utf8) {
  if (target == Surface::kBackBuffer) x -= x_, y -= y_;
  device_.DrawText(target, x, y, utf8);
}

TextExtent ViewportDevice::MeasureText(std::string_view utf8) { return device_.MeasureText(utf8); }

void ViewportDevice::SetBlendMode(BlendMode mode) { device_.SetBlendMode(mode); }

void ViewportDevice::SetMagnificationFilter(TextureFilter filter) {
  device_.SetMagnificationFilter(filter);
}

void ViewportDevice::SetTexture(Surface texture) { device_.SetTexture(texture); }

void ViewportDevice::ClearTexture() { device_.ClearTexture(); }

void ViewportDevice::DrawQuad(const Vertex (&quad)[4]) {
  // The caller's quad is const and stays in whole-picture coordinates, so a copy is shifted.
  Vertex moved[4] = {quad[0], quad[1], quad[2], quad[3]};
  for (Vertex& v : moved) {
    v.sx -= static_cast<float>(x_);
    v.sy -= static_cast<float>(y_);
  }
  device_.DrawQuad(moved);
}

void ViewportDevice::FadeBackBuffer(std::uint8_t alpha) { device_.FadeBackBuffer(alpha); }

}  // namespace lv
