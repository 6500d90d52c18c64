/*
 * Splits the socket's place into name and folder, from which both the path and the message text
 * are built.
 */
#include "base/wayland_socket.h"

namespace lv {

std::string WaylandSocketPlace::Path() const {
  if (folder.empty()) return "";
  // A folder of "/" gives "/wayland-1", not "//wayland-1".
  return folder.ends_with('/') ? folder + name : folder + "/" + name;
}

std::string WaylandSocketPlace::Described() const {
  return folder.empty() ? name + " (XDG_RUNTIME_DIR is not set)" : name + " in " + folder;
}

WaylandSocketPlace FindWaylandSocket(std::optional<std::string_view> waylandDisplay,
                                     std::optional<std::string_view> runtimeFolder) {
  const std::string display(waylandDisplay && !waylandDisplay->empty() ? *waylandDisplay
                                                                       : "wayland-0");
  if (display.starts_with('/')) {
    const auto slash = display.rfind('/');
    // For "/wayland-1" the slash is at 0 and substr(0, 0) would be empty, which Path and Described
    // take for an unset folder.
    return {display.substr(slash + 1), slash == 0 ? "/" : display.substr(0, slash)};
  }
  return {display, runtimeFolder ? std::string(*runtimeFolder) : ""};
}

}  // namespace lv
