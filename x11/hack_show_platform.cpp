#include "x11/hack_show_platform.h"

#include <utility>

#include "x11/qt_gl_context.h"
#include "x11/qt_glyph_source.h"

namespace lv {

namespace {

PixelSize DevicePixels(const HackWindow& window) {
  const QSize size = window.DevicePixelSize();
  return PixelSize{size.width(), size.height()};
}

class HackSurface final : public ShowSurface {
 public:
  explicit HackSurface(HackWindow& window) : window_(window) {
    window_.Show();
    pixels_ = DevicePixels(window_);
  }

  PixelSize Pixels() const override { return pixels_; }
  int Scale() const override { return 1; }
  std::unique_ptr<GlContext> MakeContext() override {
    return QtGlContext::OnWindow(window_.Surface());
  }
  bool Follow() override {
    const PixelSize now = DevicePixels(window_);
    return std::exchange(pixels_, now) != now;
  }
  bool Gone() const override { return window_.HasGone(); }
  // The show never stacks or hides its window: a host's window is the host's to raise and
  // unmap, and the window of its own ends the show rather than hides.
  void MakeTopmost() override {}
  void Hide() override {}

 private:
  HackWindow& window_;
  PixelSize pixels_;
};

}  // namespace

std::vector<Monitor> HackShowPlatform::Monitors() {
  const PixelSize pixels = DevicePixels(window_);
  return {Monitor{1, "window", 0, 0, pixels.width, pixels.height, pixels.width, pixels.height, 1,
                  true}};
}

// The window, whatever the use: only a show over several monitors asks for a black or a mirror
// surface, and here there is one monitor.
std::unique_ptr<ShowSurface> HackShowPlatform::MakeSurface(const Monitor&, SurfaceUse,
                                                           std::optional<int>) {
  return std::make_unique<HackSurface>(window_);
}

GlyphSource& HackShowPlatform::Glyphs() { return QtGlyphs(); }

}  // namespace lv
