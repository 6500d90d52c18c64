// The saver's shows on Win32, and the run of them:
// - full screen ("/s"): the shows layer's roster (shows/monitor_shows.h) over the monitors
//   Windows reports (windows/win_show_platform.h): a show of its own on every monitor, or one
//   that they share (the monitor modes); a click on any of them ends the program with status 0;
// - preview ("/p <HWND>"): a child window covering the parent's client area and following its
//   size, taking no input and leaving the cursor alone, the overlay left out as in a host's
//   small window; it ends when the parent goes;
// - own window (--window): 600 x 480 with a frame; Esc, q or closing it ends it.
// Where OpenGL 2.0 is missing the windows stay black until the run's end (a click, the
// parent's end); nothing is drawn and nothing crashes.
#pragma once

#include <cstdint>
#include <optional>

#include "render/monitor_modes.h"
#include "render/renderer.h"
#include "settings/store.h"
#include "sim/scene_choices.h"
#include "windows/win32.h"

namespace lv {

enum class ShowPlace { kFullScreen, kPreview, kOwnWindow };

struct WindowsShowOptions {
  ShowPlace place = ShowPlace::kFullScreen;
  HWND parent = nullptr;  // the preview's
  RenderOptions render;
  SceneChoices scene;
  MonitorMode monitors = MonitorMode::kEach;  // full screen
  std::optional<std::uint64_t> seed;
};

// Runs the show until the program ends (a click, the parent's end, an error through Main's
// exit path); never returns.
[[noreturn]] void RunWindowsShow(const SettingsStore& settings, const WindowsShowOptions& options);

}  // namespace lv
