// The flag mode's show on Wayland: the saver is its own host there. Without a window flag it
// covers every output (above everything, until a click or a key), as "/S" covers the monitors
// on X11; with --background it is a lock screen's animated background on the outputs it is
// given, on the connection the lock screen hands over. No Qt application is made: the text is
// FreeType's, the title picture is built in. Never returns.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "render/renderer.h"
#include "settings/store.h"
#include "sim/scene_choices.h"
#include "wayland/wayland_shows.h"

namespace lv {

// Whether the flag mode's full screen goes to Wayland: in a Wayland session (WAYLAND_DISPLAY,
// or a connection handed over in WAYLAND_SOCKET), unless Qt is told to use X11 (QT_QPA_PLATFORM
// xcb).
bool RunsOnWayland(std::optional<std::string_view> waylandDisplay,
                   std::optional<std::string_view> waylandSocket,
                   std::optional<std::string_view> qtPlatform);

// `seed`: the first output's show (the next output's the seed after it), else from the clock.
[[noreturn]] void RunWaylandSaver(const SettingsStore& settings, RenderOptions options,
                                  SceneChoices choices, std::optional<std::uint64_t> seed,
                                  ShowPlace place);

}  // namespace lv
