#include "windows/saver_shows.h"

#include <iostream>
#include <string>
#include <utility>

#include "base/errors.h"
#include "gl/title_picture.h"
#include "render/screen_size.h"
#include "sim/windowless_services.h"
#include "windows/dpi.h"
#include "windows/wgl_context.h"
#include "windows/win_services.h"

namespace lv {
namespace {

// One show: its window's scene, device and renderer. The scene keeps a pointer to its random
// source, so a show never moves.
struct WinShow {
  WinShow(HWND on, std::uint64_t seed, const ArgbImage& title, GlyphSource& glyphs,
          const WindowsShowOptions& options)
      : window(on), random(seed), scene(random) {
    scene.choices = options.scene;
    const PixelSize size = ClientSize();
    SetScreenSize(scene, size.width, size.height);
    device = GlDevice::Create(std::make_unique<WglContext>(on), glyphs, size.width, size.height);
    device->LoadImage(Surface::kTitleTexture, title);
    RenderOptions render = options.render;
    render.seed = options.render.showFrameRate ? std::optional(seed) : std::nullopt;
    renderer =
        std::make_unique<Renderer>(scene, *device, OverlayScale(WindowDpi(on) / 96.0), render);
  }
  WinShow(const WinShow&) = delete;
  WinShow& operator=(const WinShow&) = delete;

  PixelSize ClientSize() const {
    RECT client{};
    GetClientRect(window, &client);
    return {client.right - client.left, client.bottom - client.top};
  }

  // The window's size now, from the next frame on.
  void Follow() {
    const PixelSize size = ClientSize();
    if (size.width <= 0 || size.height <= 0) return;  // minimised: keep the picture
    if (size.width == device->Width() && size.height == device->Height()) return;
    SetScreenSize(scene, size.width, size.height);
    device->Resize(size.width, size.height);
  }

  HWND window;
  SeededRandom random;
  Scene scene;
  std::unique_ptr<GlDevice> device;
  std::unique_ptr<Renderer> renderer;
};

// The areas of the monitors, those inside another's left out (a mirrored output, a
// screen-wide virtual monitor): one show for each.
std::vector<RECT> MonitorAreas() {
  std::vector<RECT> all;
  EnumDisplayMonitors(
      nullptr, nullptr,
      [](HMONITOR monitor, HDC, LPRECT, LPARAM list) -> BOOL {
        MONITORINFO info{};
        info.cbSize = sizeof info;
        if (GetMonitorInfoW(monitor, &info))
          reinterpret_cast<std::vector<RECT>*>(list)->push_back(info.rcMonitor);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&all));
  const auto inside = [](const RECT& a, const RECT& b) {
    return a.left >= b.left && a.top >= b.top && a.right <= b.right && a.bottom <= b.bottom;
  };
  std::vector<RECT> kept;
  for (std::size_t i = 0; i < all.size(); ++i) {
    bool covered = false;
    for (std::size_t j = 0; j < all.size() && !covered; ++j) {
      // Of two equal areas the first is kept.
      const bool equal = EqualRect(&all[i], &all[j]);
      covered = j != i && inside(all[i], all[j]) && (!equal || j < i);
    }
    if (!covered) kept.push_back(all[i]);
  }
  return kept;
}

class WinShows final : public ShowRoster, public SaverWindow, public EventPump {
 public:
  WinShows(const WindowsShowOptions& options, ProgramEnd& end)
      : options_(options), end_(end), nextSeed_(options.seed.value_or(ClockSeed())) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_OWNDC;
    windowClass.lpfnWndProc = &WinShows::Receive;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hIcon = LoadIconW(windowClass.hInstance, MAKEINTRESOURCEW(1));
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    windowClass.lpszClassName = kSaverWindowClass;
    RegisterClassExW(&windowClass);
    MakeWindows();
  }

  // Whether every window has its show; else the windows stay black.
  bool Draws() const { return why_.empty(); }
  const std::string& WhyBlack() const { return why_; }

  void Update(Main& main) override {
    if (monitorsChanged_) {
      monitorsChanged_ = false;
      for (const auto& show : shows_) main.RemoveShow(show->scene);
      shows_.clear();
      for (HWND window : windows_) DestroyWindow(window);
      windows_.clear();
      MakeWindows();
      added_ = false;
    }
    if (!added_) {
      for (const auto& show : shows_) main.AddShow(show->scene, *show->renderer);
      added_ = true;
    }
    if (options_.place == ShowPlace::kPreview) FollowParent();
    for (const auto& show : shows_) show->Follow();
  }

  void MakeTopmost() override {
    if (options_.place != ShowPlace::kFullScreen) return;
    for (HWND window : windows_)
      SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }

  void Hide() override {
    for (HWND window : windows_) ShowWindow(window, SW_HIDE);
  }

  void ProcessEvents() override {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) end_.End(0);
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    // The settings page destroys its preview box, or the whole page goes.
    if (options_.place == ShowPlace::kPreview && !IsWindow(options_.parent)) end_.End(0);
  }

  // Without a show: the black windows until the run's end.
  [[noreturn]] void WaitInBlack() {
    for (;;) {
      ProcessEvents();
      WaitMessage();
    }
  }

 private:
  void MakeWindows() {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    const auto make = [&](DWORD extended, DWORD style, RECT r, HWND parent) {
      HWND window =
          CreateWindowExW(extended, kSaverWindowClass, L"Lumivane Plus", style, r.left, r.top,
                          r.right - r.left, r.bottom - r.top, parent, nullptr, instance, this);
      if (window) windows_.push_back(window);
    };
    switch (options_.place) {
      case ShowPlace::kFullScreen:
        for (const RECT& area : MonitorAreas())
          make(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, WS_POPUP | WS_VISIBLE, area, nullptr);
        break;
      case ShowPlace::kPreview: {
        RECT client{};
        GetClientRect(options_.parent, &client);
        make(0, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, client, options_.parent);
        break;
      }
      case ShowPlace::kOwnWindow: {
        RECT frame{0, 0, 600, 480};
        AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, FALSE, 0);
        frame = {CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT + frame.right - frame.left,
                 CW_USEDEFAULT + frame.bottom - frame.top};
        make(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE, frame, nullptr);
        break;
      }
    }
    if (windows_.empty()) throw GraphicsError("no window for the show");
    if (!why_.empty()) return;
    try {
      for (HWND window : windows_)
        shows_.push_back(std::make_unique<WinShow>(window, nextSeed_++, title_, glyphs_, options_));
    } catch (const GraphicsError& error) {
      shows_.clear();
      why_ = error.what();
      for (HWND window : windows_) InvalidateRect(window, nullptr, TRUE);
    }
  }

  void FollowParent() {
    RECT client{};
    GetClientRect(options_.parent, &client);
    for (HWND window : windows_) {
      RECT now{};
      GetClientRect(window, &now);
      if (!EqualRect(&now, &client))
        MoveWindow(window, 0, 0, client.right - client.left, client.bottom - client.top, FALSE);
    }
  }

  LRESULT Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
      case WM_LBUTTONDOWN:
      case WM_RBUTTONDOWN:
      case WM_MBUTTONDOWN:
        // The preview's clicks are the settings page's.
        if (options_.place != ShowPlace::kPreview) end_.End(0);
        return 0;
      case WM_KEYDOWN:
        if (options_.place == ShowPlace::kOwnWindow && (wParam == VK_ESCAPE || wParam == 'Q'))
          end_.End(0);
        return 0;
      case WM_CLOSE:
        end_.End(0);
        return 0;
      case WM_DESTROY:
        // A preview's window goes with its parent.
        if (options_.place == ShowPlace::kPreview) end_.End(0);
        return 0;
      case WM_DISPLAYCHANGE:
        if (options_.place == ShowPlace::kFullScreen) monitorsChanged_ = true;
        return 0;
      case WM_SYSCOMMAND:
        // No other screen saver, and no power-saving blank, over this one.
        if (options_.place == ShowPlace::kFullScreen &&
            ((wParam & 0xFFF0) == SC_SCREENSAVE || (wParam & 0xFFF0) == SC_MONITORPOWER))
          return 0;
        break;
      case WM_ERASEBKGND:
        if (Draws()) return 1;  // the show paints every pixel
        break;
      case WM_PAINT:
        if (Draws()) {
          ValidateRect(window, nullptr);
          return 0;
        }
        break;
      default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
  }

  static LRESULT CALLBACK Receive(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
      SetWindowLongPtrW(
          window, GWLP_USERDATA,
          reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
    }
    auto* self = reinterpret_cast<WinShows*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self) return DefWindowProcW(window, message, wParam, lParam);
    return self->Handle(window, message, wParam, lParam);
  }

  WindowsShowOptions options_;
  ProgramEnd& end_;
  std::uint64_t nextSeed_;
  ArgbImage title_ = TitlePicture();
  GdiGlyphs glyphs_;
  std::vector<HWND> windows_;
  std::vector<std::unique_ptr<WinShow>> shows_;
  std::string why_;  // why the windows stay black
  bool added_ = false;
  bool monitorsChanged_ = false;
};

}  // namespace

void RunWindowsShow(const SettingsStore& settings, const WindowsShowOptions& options) {
  // Everything here lives until the process ends from inside Main: nothing returns.
  static WinProgramEnd end;
  static WinClock clock;
  static WinWallClock wallClock;
  static WinCursor systemCursor;
  // The preview leaves the cursor to the settings page.
  static NoCursor untouched;
  CursorCounter& cursor =
      options.place == ShowPlace::kPreview ? static_cast<CursorCounter&>(untouched) : systemCursor;
  static WinShows shows(options, end);
  if (!shows.Draws()) {
    std::cerr << "lumivane: " << shows.WhyBlack() << "; the screen stays black\n";
    if (options.place == ShowPlace::kFullScreen) {
      SetCursorVisible(cursor, kHideCursor);
      shows.MakeTopmost();
    }
    shows.WaitInBlack();
  }
  static Main main(shows, SaverServices{clock, shows, cursor, shows, end, settings, std::cerr});
  if (options.scene.countdown || options.render.showClock) main.FollowWallClock(wallClock);
  main.Run();
}

}  // namespace lv
