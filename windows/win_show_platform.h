// The shows layer's platform on Win32 (shows/show_platform.h): the monitors EnumDisplayMonitors
// reports (their places and sizes in device pixels, the program being PerMonitorV2-aware; the
// DPI of each, over 96, scales its overlay; Windows' primary is the primary one), a borderless
// topmost window over a monitor is a surface with a WGL context on it, and a click or a close
// request on any of them ends the saver. No mirror: in the mirror mode every monitor draws the
// scene itself. Lives on the thread Main runs on; a change of the monitors (WM_DISPLAYCHANGE,
// WM_DPICHANGED) only marks them as changed.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "shows/show_platform.h"
#include "windows/gdi_glyphs.h"

namespace lv {

class WinShowPlatform final : public ShowPlatform {
 public:
  // `end`: what a click or a close request on a surface does; it does not return.
  explicit WinShowPlatform(std::function<void()> end) : end_(std::move(end)) {}

  std::vector<Monitor> Monitors() override;
  bool TakeChange() override;
  std::unique_ptr<ShowSurface> MakeSurface(const Monitor& monitor, SurfaceUse use,
                                           std::optional<int> drawScale) override;
  GlyphSource& Glyphs() override { return glyphs_; }
  std::unique_ptr<Display> Mirror(ShowSurface& lead, GlDevice& leadDevice,
                                  const std::vector<ShowSurface*>& copies) override;

  // For the surfaces.
  void MarkChanged() { changed_ = true; }
  [[noreturn]] void End();

 private:
  std::function<void()> end_;
  GdiGlyphs glyphs_;
  std::map<std::wstring, std::uint64_t> ids_;  // by the monitor's device name
  std::uint64_t nextId_ = 1;
  bool changed_ = true;
};

}  // namespace lv
