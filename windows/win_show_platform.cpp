/*
 * Lists the monitors and covers them with topmost windows. Each WinSurface owns its window and
 * handles its messages: a click or close goes to the platform's End, and a display change only
 * sets a flag that TakeChange later reads and clears. Surfaces keep a reference to the platform,
 * so it must outlive them.
 */
#include "windows/win_show_platform.h"

#include <cstdlib>

#include "base/errors.h"
#include "render/renderer.h"
#include "windows/dpi.h"
#include "windows/saver_window_class.h"
#include "windows/wgl_context.h"
#include "windows/wide_text.h"

namespace lv {
namespace {

class WinSurface final : public ShowSurface, public WindowHandler {
 public:
  WinSurface(WinShowPlatform& platform, const Monitor& monitor, SurfaceUse use,
             std::optional<int> drawScale)
      : platform_(platform), use_(use), drawScale_(drawScale), scale_(monitor.scale) {
    const RECT area{monitor.x, monitor.y, monitor.x + monitor.width, monitor.y + monitor.height};
    window_ = MakeSaverWindow(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, WS_POPUP | WS_VISIBLE, area,
                              nullptr, *this);
    if (!window_) throw GraphicsError("no window for the monitor " + monitor.name);
    pixels_ = ClientPixels(window_);
  }
  ~WinSurface() override {
    // The window may already be gone, which Gone() also reports.
    if (IsWindow(window_)) DestroyWindow(window_);
  }
  WinSurface(const WinSurface&) = delete;
  WinSurface& operator=(const WinSurface&) = delete;

  PixelSize Pixels() const override { return pixels_; }
  // A draw scale given at creation wins over the monitor's own.
  int Scale() const override { return drawScale_.value_or(scale_); }
  std::unique_ptr<GlContext> MakeContext() override {
    return std::make_unique<WglContext>(window_);
  }
  // Takes up the window's present size and scale and tells whether either differed. An empty
  // client area leaves the last real size in pixels_. A new DPI counts as a change even where
  // drawScale_ fixes what Scale() returns.
  bool Follow() override {
    const PixelSize now = ClientPixels(window_);
    const int scale = OverlayScale(WindowDpi(window_) / 96.0);
    if (now == pixels_ && scale == scale_) return false;
    if (now.width > 0 && now.height > 0) pixels_ = now;
    scale_ = scale;
    return true;
  }
  bool Gone() const override { return !IsWindow(window_); }
  void MakeTopmost() override {
    // The flags make Windows ignore the zero position and size, and keep the window from taking
    // the focus.
    SetWindowPos(window_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  void Hide() override { ShowWindow(window_, SW_HIDE); }

  LRESULT Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override {
    switch (message) {
      case WM_LBUTTONDOWN:
      case WM_RBUTTONDOWN:
      case WM_MBUTTONDOWN:
      case WM_CLOSE:
        // End does not return, so control never runs on into the display-change case.
        platform_.End();
      case WM_DISPLAYCHANGE:
      case WM_DPICHANGED:
        platform_.MarkChanged();
        return 0;
      // Windows uses the low four bits of wParam itself, so they are masked off before comparing:
      // 0xF142 becomes 0xF140, which is SC_SCREENSAVE.
      case WM_SYSCOMMAND:
        // No other screen saver, and no power-saving blank, over this one.
        if ((wParam & 0xFFF0) == SC_SCREENSAVE || (wParam & 0xFFF0) == SC_MONITORPOWER) return 0;
        break;
      case WM_ERASEBKGND:
        // A black surface goes on to DefWindowProcW, which paints the class's black brush.
        if (use_ == SurfaceUse::kDrawn) return 1;  // the show paints every pixel
        break;
      default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
  }

 private:
  WinShowPlatform& platform_;
  SurfaceUse use_;
  std::optional<int> drawScale_;
  int scale_;
  HWND window_ = nullptr;
  PixelSize pixels_;
};

}  // namespace

void WinShowPlatform::End() {
  end_();
  std::abort();  // the end above does not return
}

std::vector<Monitor> WinShowPlatform::Monitors() {
  // The callback captures nothing, so the platform and the result list travel through its LPARAM.
  struct Found {
    WinShowPlatform* platform;
    std::vector<Monitor> monitors;
  } found{this, {}};
  EnumDisplayMonitors(
      nullptr, nullptr,
      [](HMONITOR handle, HDC, LPRECT, LPARAM data) -> BOOL {
        auto& f = *reinterpret_cast<Found*>(data);
        MONITORINFOEXW info{};
        info.cbSize = sizeof info;
        // TRUE continues the enumeration, so a monitor that cannot be queried is merely left out.
        if (!GetMonitorInfoW(handle, &info)) return TRUE;
        // A device name keeps its id across calls. If the first two names get 1 and 2, and the
        // second monitor is unplugged and comes back under the same name, it is 2 again; a new
        // name gets 3.
        auto [it, added] = f.platform->ids_.try_emplace(info.szDevice, f.platform->nextId_);
        if (added) ++f.platform->nextId_;
        Monitor m;
        m.id = it->second;
        m.name = Utf8(info.szDevice);
        // Negative for a monitor left of the primary one, whose corner is at 0, 0.
        m.x = info.rcMonitor.left;
        m.y = info.rcMonitor.top;
        m.width = m.layoutWidth = info.rcMonitor.right - info.rcMonitor.left;
        m.height = m.layoutHeight = info.rcMonitor.bottom - info.rcMonitor.top;
        m.scale = OverlayScale(MonitorDpi(handle) / 96.0);
        m.primary = (info.dwFlags & MONITORINFOF_PRIMARY) != 0;
        f.monitors.push_back(m);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found.monitors;
}

// The flag starts out true, so the first call reports a change even if no message has come.
bool WinShowPlatform::TakeChange() {
  const bool changed = changed_;
  changed_ = false;
  return changed;
}

std::unique_ptr<ShowSurface> WinShowPlatform::MakeSurface(const Monitor& monitor, SurfaceUse use,
                                                          std::optional<int> drawScale) {
  return std::make_unique<WinSurface>(*this, monitor, use, drawScale);
}

std::unique_ptr<Display> WinShowPlatform::Mirror(ShowSurface&, GlDevice&,
                                                 const std::vector<ShowSurface*>&) {
  return nullptr;
}

}  // namespace lv
