// The shows layer's platform for the flag mode's show in one window (x11/hack_window.h): the
// child inside a host's window, or the window of its own. Its one monitor is the window, at
// the window's size in device pixels, and never changes but by the window's resizes, which its
// surface takes when it follows. That surface is the window itself, shown when it is made and
// drawn at scale 1: a host gives device pixels and Qt does no scaling here, so the overlay has
// its own size in them. There is nothing to mirror to. Needs a QGuiApplication; lives on the
// GUI thread.
#pragma once

#include "shows/show_platform.h"
#include "x11/hack_window.h"

namespace lv {

class HackShowPlatform final : public ShowPlatform {
 public:
  explicit HackShowPlatform(HackWindow& window) : window_(window) {}

  std::vector<Monitor> Monitors() override;
  bool TakeChange() override { return false; }
  std::unique_ptr<ShowSurface> MakeSurface(const Monitor& monitor, SurfaceUse use,
                                           std::optional<int> drawScale) override;
  GlyphSource& Glyphs() override;
  std::unique_ptr<Display> Mirror(ShowSurface&, GlDevice&,
                                  const std::vector<ShowSurface*>&) override {
    return nullptr;
  }

 private:
  HackWindow& window_;
};

}  // namespace lv
