/*
 * Builds the show for the chosen place and hands it to Main, which ends the process instead of
 * returning. Full screen runs MonitorShows on a WinShowPlatform, while the preview and the framed
 * window use one WindowShow that is roster, window and message handler at once. WinEventPump
 * drains the thread's messages, which reach the handler through the window class. If the graphics
 * fail, RunMain is skipped and the pump waits over black windows. The long-lived objects are
 * function statics, so they stay in place while Main runs.
 */
#include "windows/saver_shows.h"

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "base/errors.h"
#include "base/random.h"
#include "gl/gl_device.h"
#include "gl/title_picture.h"
#include "render/screen_size.h"
#include "shows/chosen_scene.h"
#include "shows/monitor_shows.h"
#include "sim/saver_main.h"
#include "sim/windowless_services.h"
#include "windows/dpi.h"
#include "windows/gdi_glyphs.h"
#include "windows/saver_window_class.h"
#include "windows/wgl_context.h"
#include "windows/win_services.h"
#include "windows/win_show_platform.h"

namespace lv {
namespace {

// The message pump of the run; a preview also ends when its box goes.
class WinEventPump final : public EventPump {
 public:
  WinEventPump(ProgramEnd& end, HWND parent) : end_(end), parent_(parent) {}
  void ProcessEvents() override {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) end_.End(0);
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    // parent_ is null for full screen and the framed window, which turns this check off.
    if (parent_ && !IsWindow(parent_)) end_.End(0);
  }
  // Until the run's end, without a show.
  [[noreturn]] void WaitInBlack() {
    for (;;) {
      ProcessEvents();
      // Sleeps until a new message arrives, so a black screen costs no processor time. The queue
      // must be drained first, because WaitMessage does not wake for messages that an earlier peek
      // has already seen.
      WaitMessage();
    }
  }

 private:
  ProgramEnd& end_;
  HWND parent_;
};

// The one show of the preview or the --window window: its window, scene, device and renderer.
class WindowShow final : public ShowRoster, public SaverWindow, public WindowHandler {
 public:
  WindowShow(const WindowsShowOptions& options, ProgramEnd& end)
      : options_(options), end_(end), chosen_(options.seed.value_or(ClockSeed()), options.scene) {
    // Windows sends messages to Handle while the window is still being created. By then every
    // member is initialised and device_ is null, so Draws() is false and the background is erased
    // to black.
    RECT place{};
    if (options.place == ShowPlace::kPreview) {
      GetClientRect(options.parent, &place);
      window_ =
          MakeSaverWindow(0, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, place, options.parent, *this);
    } else {
      // The frame is added around a 600 x 480 client area, which makes left and top negative. With
      // borders of 8 pixels, left is -8 and right is 608, so place.right - place.left is 616, the
      // outer width MakeSaverWindow passes on. CW_USEDEFAULT cancels out there and only leaves the
      // position to Windows.
      RECT frame{0, 0, 600, 480};
      AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, FALSE, 0);
      place = {CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT + frame.right - frame.left,
               CW_USEDEFAULT + frame.bottom - frame.top};
      window_ = MakeSaverWindow(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE, place, nullptr, *this);
    }
    if (!window_) throw GraphicsError("no window for the show");
    // From here on a GraphicsError leaves a black window and a reason in why_, whereas a missing
    // window has already thrown to the caller.
    try {
      const PixelSize size = ClientPixels(window_);
      SetScreenSize(chosen_.scene, size.width, size.height);
      device_ =
          GlDevice::Create(std::make_unique<WglContext>(window_), glyphs_, size.width, size.height);
      device_->LoadImage(Surface::kTitleTexture, TitlePicture());
      RenderOptions render = options.render;
      if (render.showFrameRate) render.seed = options.seed.value_or(0);
      // 96 DPI is 100 %, so a window at 144 DPI passes 1.5 to OverlayScale.
      renderer_ = std::make_unique<Renderer>(chosen_.scene, *device_,
                                             OverlayScale(WindowDpi(window_) / 96.0), render);
    } catch (const GraphicsError& error) {
      // Dropping the device makes Draws() false, even when it was the renderer that failed. Only
      // then does the erase requested below reach DefWindowProcW, which fills the window with the
      // class's black brush.
      device_.reset();
      why_ = error.what();
      InvalidateRect(window_, nullptr, TRUE);
    }
  }

  bool Draws() const { return device_ != nullptr; }
  const std::string& WhyBlack() const { return why_; }

  // Needs a device, so it may run only when Draws() is true; RunWindowsShow sees to that. The
  // first call announces the show, and later calls only follow the window's size.
  void Update(ShowChanges& changes) override {
    if (!added_) {
      changes.joining.push_back({&chosen_.scene, renderer_.get()});
      added_ = true;
    }
    // The child is fitted to its parent's client area before the size is read below, so a new box
    // size reaches the scene and the device in the same call.
    if (options_.place == ShowPlace::kPreview) {
      RECT box{}, now{};
      GetClientRect(options_.parent, &box);
      GetClientRect(window_, &now);
      if (!EqualRect(&box, &now))
        MoveWindow(window_, 0, 0, box.right - box.left, box.bottom - box.top, FALSE);
    }
    const PixelSize size = ClientPixels(window_);
    if (size.width <= 0 || size.height <= 0) return;  // minimised: keep the picture
    if (size.width == device_->Width() && size.height == device_->Height()) return;
    // Scene and device take the same size together; the device's size is what the check above
    // compares with next time.
    SetScreenSize(chosen_.scene, size.width, size.height);
    device_->Resize(size.width, size.height);
  }

  void MakeTopmost() override {}  // neither is a screen cover
  void Hide() override { ShowWindow(window_, SW_HIDE); }

  LRESULT Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override {
    const bool own = options_.place == ShowPlace::kOwnWindow;
    switch (message) {
      case WM_KEYDOWN:
        // Virtual key codes of letters equal their capitals, so 'Q' matches the key with or
        // without Shift. In the preview, keys are swallowed without effect.
        if (own && (wParam == VK_ESCAPE || wParam == 'Q')) end_.End(0);
        return 0;
      case WM_CLOSE:
        end_.End(0);
        return 0;
      case WM_DESTROY:
        // The preview's window goes with its box.
        if (!own) end_.End(0);
        return 0;
      case WM_ERASEBKGND:
        if (Draws()) return 1;  // the show paints every pixel
        break;
      default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
  }

 private:
  WindowsShowOptions options_;
  ProgramEnd& end_;
  ChosenScene chosen_;
  GdiGlyphs glyphs_;
  HWND window_ = nullptr;
  // Declared after glyphs_ and before renderer_, so that destruction runs in reverse: renderer,
  // then device, then glyphs.
  std::unique_ptr<GlDevice> device_;
  std::unique_ptr<Renderer> renderer_;
  std::string why_;
  bool added_ = false;
};

// The common last step of both paths. The static Main is built from the first call's arguments, so
// this can serve one run per process, and what the references name must last until the process
// ends.
[[noreturn]] void RunMain(ShowRoster& roster, SaverWindow& window, EventPump& events,
                          CursorCounter& cursor, ProgramEnd& end, const SettingsStore& settings,
                          const WindowsShowOptions& options) {
  static WinClock clock;
  static WinWallClock wallClock;
  static Main main(roster, SaverServices{clock, events, cursor, window, end, settings, std::cerr});
  // Must come before Run, which does not come back.
  if (options.scene.countdown || options.render.showClock) main.FollowWallClock(wallClock);
  main.Run();
}

[[noreturn]] void RunFullScreen(const SettingsStore& settings, const WindowsShowOptions& options) {
  static WinProgramEnd end;
  static WinCursor cursor;
  // Breaks a circle: the platform needs its end callback before the shows exist, and the shows
  // need the platform. The pointer must be set before CoverMonitors puts up windows, since a click
  // on one calls through it.
  static MonitorShows* running = nullptr;
  static WinShowPlatform platform([] { running->EndSaver(); });
  static MonitorShows shows(platform, cursor, end, std::cerr,
                            ShowsOptions{options.monitors, options.render, options.scene,
                                         options.seed.value_or(ClockSeed())});
  running = &shows;
  static WinEventPump events(end, nullptr);
  try {
    shows.CoverMonitors();
  } catch (const RuntimeError& error) {
    // No show starts (no OpenGL 2.0, mostly): black monitors until a click.
    std::cerr << "lumivane: " << error.what() << "; the screen stays black\n";
    // Static, because destroying a surface would destroy its window.
    static std::vector<std::unique_ptr<ShowSurface>> black;
    for (const Monitor& monitor : MonitorsToCover(platform.Monitors()))
      black.push_back(platform.MakeSurface(monitor, SurfaceUse::kBlack, std::nullopt));
    // Main never starts on this path, so the cursor is hidden here.
    SetCursorVisible(cursor, kHideCursor);
    events.WaitInBlack();
  }
  RunMain(shows, shows, events, cursor, end, settings, options);
}

}  // namespace

void RunWindowsShow(const SettingsStore& settings, const WindowsShowOptions& options) {
  // RunFullScreen does not return, so what follows serves only the preview and the framed window.
  if (options.place == ShowPlace::kFullScreen) RunFullScreen(settings, options);
  // Everything here lives until the process ends from inside Main: nothing returns.
  static WinProgramEnd end;
  static WindowShow show(options, end);
  static WinEventPump events(end, options.place == ShowPlace::kPreview ? options.parent : nullptr);
  // The preview leaves the cursor to the settings page; the --window window as well.
  static NoCursor untouched;
  if (!show.Draws()) {
    std::cerr << "lumivane: " << show.WhyBlack() << "; the window stays black\n";
    events.WaitInBlack();
  }
  RunMain(show, show, events, untouched, end, settings, options);
}

}  // namespace lv
