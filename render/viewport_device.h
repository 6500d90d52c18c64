// One monitor's part of a picture larger than it: a graphics device that passes every call on
// to the monitor's own device with BackBuffer's coordinates moved by the part's corner in the
// whole picture, so that a renderer draws the whole scene and the monitor shows what lies over
// it. Copies to the screen are cut to the monitor. The textures are the device's own and keep
// their coordinates. For a sky spanning several monitors (one scene, one of these per monitor).
#pragma once

#include "render/graphics_device.h"

namespace lv {

class ViewportDevice final : public GraphicsDevice {
 public:
  // `corner`: where the monitor's top-left pixel lies in the whole picture; `width` x `height`:
  // the monitor's BackBuffer.
  ViewportDevice(GraphicsDevice& device, int cornerX, int cornerY, int width, int height)
      : device_(device), x_(cornerX), y_(cornerY), width_(width), height_(height) {}

  void ColorFill(Surface target, Rect rect, std::uint32_t color) override;
  void CopyToScreen(Rect source) override;
  void DrawFilledCircle(Surface target, int x, int y, int radius, std::uint32_t color) override;
  void SetTextStyle(Surface target, TextStyle style) override;
  void DrawText(Surface target, int x, int y, std::string_view utf8) override;
  TextExtent MeasureText(std::string_view utf8) override;
  void SetBlendMode(BlendMode mode) override;
  void SetMagnificationFilter(TextureFilter filter) override;
  void SetTexture(Surface texture) override;
  void ClearTexture() override;
  void DrawQuad(const Vertex (&quad)[4]) override;
  void FadeBackBuffer(std::uint8_t alpha) override;

 private:
  // A rectangle of the whole picture as the monitor's, cut to the monitor.
  Rect OnMonitor(Rect whole) const;

  GraphicsDevice& device_;
  int x_, y_, width_, height_;
};

}  // namespace lv
