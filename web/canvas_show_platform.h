// The shows layer's platform in the page: one monitor, the canvas, at the device's pixels and
// the overlay scale of its pixel ratio. Its surface draws through the page's WebGL context and
// follows the canvas when the window's size or the pixel ratio changes; the canvas never goes,
// so the monitor never changes, and nothing is copied from it (no mirror). Text comes from the
// canvas's own text (web/canvas_glyphs.h).
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "shows/show_platform.h"
#include "web/canvas_glyphs.h"

namespace lv {

class CanvasShowPlatform final : public ShowPlatform {
 public:
  std::vector<Monitor> Monitors() override;
  bool TakeChange() override { return false; }
  std::unique_ptr<ShowSurface> MakeSurface(const Monitor& monitor, SurfaceUse use,
                                           std::optional<int> drawScale) override;
  GlyphSource& Glyphs() override { return glyphs_; }
  std::unique_ptr<Display> Mirror(ShowSurface&, GlDevice&,
                                  const std::vector<ShowSurface*>&) override {
    return nullptr;
  }

 private:
  CanvasGlyphs glyphs_;
};

}  // namespace lv
