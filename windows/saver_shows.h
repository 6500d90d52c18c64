// The saver's windows and their shows on Win32, and the run of them:
// - full screen ("/s"): a borderless topmost window on every monitor (EnumDisplayMonitors),
//   each with a show of its own at the monitor's size in its own pixels; a monitor that comes,
//   goes or changes (WM_DISPLAYCHANGE) gets its shows anew from the next frame on; a click on
//   any of them ends the program with status 0;
// - preview ("/p <HWND>"): a child window covering the parent's client area and following its
//   size, taking no input, the overlay left out as in a host's small window; it ends when the
//   parent goes;
// - own window (--window): 600 x 480 with a frame; Esc, q or closing it ends it.
// Each show is a scene with its own seed (the first the given seed or the clock's, the next
// one more), a WGL context, the OpenGL device and a renderer. Where OpenGL 2.0 is missing the
// windows stay black until the run's end (a click); nothing is drawn and nothing crashes.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "base/random.h"
#include "gl/gl_device.h"
#include "interfaces/saver_window.h"
#include "interfaces/show_roster.h"
#include "render/renderer.h"
#include "settings/store.h"
#include "sim/saver_main.h"
#include "sim/scene.h"
#include "windows/gdi_glyphs.h"
#include "windows/win32.h"

namespace lv {

enum class ShowPlace { kFullScreen, kPreview, kOwnWindow };

struct WindowsShowOptions {
  ShowPlace place = ShowPlace::kFullScreen;
  HWND parent = nullptr;  // the preview's
  RenderOptions render;
  SceneChoices scene;
  std::optional<std::uint64_t> seed;
};

// The window class of the saver's windows, for tests.
inline constexpr wchar_t kSaverWindowClass[] = L"LumivaneSaver";

// Runs the show until the program ends (a click, the parent's end, an error through Main's
// exit path); never returns.
[[noreturn]] void RunWindowsShow(const SettingsStore& settings, const WindowsShowOptions& options);

}  // namespace lv
