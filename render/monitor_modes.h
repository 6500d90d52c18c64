// How the full-screen saver uses several monitors (--monitors): a show of its own on each (the
// default), one sky spanning them all, one show mirrored on every monitor, or the show on the
// primary monitor with the others black. The names --monitors takes, in the order --help
// lists them (base/named_rows.h finds them). The X11 and the Wayland shows both take them.
#pragma once

#include <array>
#include <string_view>

namespace lv {

enum class MonitorMode { kEach, kSpan, kMirror, kPrimary };

struct MonitorModeName {
  MonitorMode mode;
  std::string_view name;
};

inline constexpr std::array<MonitorModeName, 4> kMonitorModes{{
    {MonitorMode::kEach, "each"},
    {MonitorMode::kSpan, "span"},
    {MonitorMode::kMirror, "mirror"},
    {MonitorMode::kPrimary, "primary"},
}};

}  // namespace lv
