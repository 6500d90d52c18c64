// Where a Wayland client looks for its compositor, by libwayland's rule: WAYLAND_DISPLAY's
// socket (wayland-0 when unset or empty) in XDG_RUNTIME_DIR, or WAYLAND_DISPLAY itself when it
// is an absolute path. The socket's name and folder are what a message names when nothing
// answers there. Reads nothing itself: the caller gives the variables.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lv {

struct WaylandSocketPlace {
  std::string name;    // "wayland-1"
  std::string folder;  // "/run/user/1000"; empty when XDG_RUNTIME_DIR is not set
  std::string Path() const;
  // "wayland-1 in /run/user/1000", or "wayland-1 (XDG_RUNTIME_DIR is not set)".
  std::string Described() const;
};

WaylandSocketPlace FindWaylandSocket(std::optional<std::string_view> waylandDisplay,
                                     std::optional<std::string_view> runtimeFolder);

}  // namespace lv
