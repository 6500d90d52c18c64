/*
 * Presents the page's canvas to the shows layer as its one monitor and makes the surfaces that
 * draw on it. Monitors measures the canvas afresh on each call, while a surface answers from the
 * size and scale it last stored. Follow is what brings those stored values up to date.
 */
#include "web/canvas_show_platform.h"

#include <emscripten/html5.h>

#include <cmath>

#include "render/renderer.h"
#include "web/webgl_context.h"

namespace lv {

namespace {

constexpr const char* kCanvas = "#show";

PixelSize CanvasPixels() {
  PixelSize size;
  emscripten_get_canvas_element_size(kCanvas, &size.width, &size.height);
  return size;
}

int CanvasScale() { return OverlayScale(emscripten_get_device_pixel_ratio()); }

class CanvasSurface final : public ShowSurface {
 public:
  explicit CanvasSurface(std::optional<int> drawScale)
      : drawScale_(drawScale), pixels_(CanvasPixels()), scale_(drawScale.value_or(CanvasScale())) {}

  PixelSize Pixels() const override { return pixels_; }
  int Scale() const override { return scale_; }
  std::unique_ptr<GlContext> MakeContext() override {
    return std::make_unique<WebGlContext>(kCanvas);
  }
  // Stores the new values before answering, so one change is reported once: going from 800x600 to
  // 1024x600 gives true, and the next call false. With a fixed drawScale_ only the size can
  // differ.
  bool Follow() override {
    const PixelSize pixels = CanvasPixels();
    const int scale = drawScale_.value_or(CanvasScale());
    const bool changed = pixels != pixels_ || scale != scale_;
    pixels_ = pixels;
    scale_ = scale;
    return changed;
  }
  bool Gone() const override { return false; }
  // The canvas is the page's one surface: it is always on top, and it stays when a show ends.
  void MakeTopmost() override {}
  void Hide() override {}

 private:
  const std::optional<int> drawScale_;
  PixelSize pixels_;
  int scale_;
};

}  // namespace

std::vector<Monitor> CanvasShowPlatform::Monitors() {
  Monitor canvas;
  canvas.id = 1;
  canvas.name = "canvas";
  double cssWidth = 0, cssHeight = 0;
  emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
  // CSS sizes can be fractional, so they go to the nearest whole: 640.6 becomes 641, where a bare
  // cast would give 640.
  canvas.layoutWidth = static_cast<int>(std::lround(cssWidth));
  canvas.layoutHeight = static_cast<int>(std::lround(cssHeight));
  const PixelSize pixels = CanvasPixels();
  canvas.width = pixels.width;
  canvas.height = pixels.height;
  canvas.scale = CanvasScale();
  canvas.primary = true;
  return {canvas};
}

std::unique_ptr<ShowSurface> CanvasShowPlatform::MakeSurface(const Monitor&, SurfaceUse,
                                                             std::optional<int> drawScale) {
  return std::make_unique<CanvasSurface>(drawScale);
}

}  // namespace lv
