/*
 * Connects to the compositor, binds the globals the saver uses and keeps the list of outputs
 * current. The registry's events drive it: Announce binds a global or adds an output, Withdraw
 * drops an output, and both run only while events are dispatched, first in Connect's two round
 * trips. The listeners get the connection itself as their data, so it has to stay at one address
 * for its whole life.
 */
#include "wayland/connection.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>

#include "base/wayland_socket.h"

namespace lv {

namespace {

// Binding a higher version than the compositor announced is a protocol error, so the lower of the
// two is taken: offered 6 and wanted 4 binds 4, offered 3 binds 3.
template <class Proxy>
Proxy* Bind(wl_registry* registry, std::uint32_t name, const wl_interface& interface,
            std::uint32_t offered, std::uint32_t wanted) {
  return static_cast<Proxy*>(
      wl_registry_bind(registry, name, &interface, std::min(offered, wanted)));
}

// libwayland's order: a handed-over socket first, else the display's socket.
std::string DisplayTried() {
  const auto variable = [](const char* name) -> std::optional<std::string_view> {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string_view>(value) : std::nullopt;
  };
  if (const auto handed = variable("WAYLAND_SOCKET"); handed && !handed->empty())
    return "the connection handed over in WAYLAND_SOCKET=" + std::string(*handed);
  return "the Wayland display " +
         FindWaylandSocket(variable("WAYLAND_DISPLAY"), variable("XDG_RUNTIME_DIR")).Described();
}

}  // namespace

const wl_registry_listener WaylandConnection::kRegistryListener = {
    .global =
        [](void* data, wl_registry*, std::uint32_t name, const char* interface,
           std::uint32_t version) {
          static_cast<WaylandConnection*>(data)->Announce(name, interface, version);
        },
    .global_remove =
        [](void* data, wl_registry*, std::uint32_t name) {
          static_cast<WaylandConnection*>(data)->Withdraw(name);
        },
};

// The compositor asks now and then whether the client still answers.
const xdg_wm_base_listener WaylandConnection::kWindowManagerListener = {
    .ping = [](void*, xdg_wm_base* base, std::uint32_t serial) { xdg_wm_base_pong(base, serial); },
};

const wl_seat_listener WaylandConnection::kSeatListener = {
    .capabilities =
        [](void* data, wl_seat*, std::uint32_t capabilities) {
          auto& connection = *static_cast<WaylandConnection*>(data);
          // Stored before the callback runs, so SeatCapabilities already agrees with what is being
          // reported, and kept for code that asks only after the event has passed.
          connection.seatCapabilities_ = capabilities;
          if (connection.seatHeard_) connection.seatHeard_(capabilities);
        },
    .name = [](void*, wl_seat*, const char*) {},
};

std::unique_ptr<WaylandConnection> WaylandConnection::Connect(std::string& whyNot) {
  // Taken before connecting, because wl_display_connect removes WAYLAND_SOCKET from the
  // environment and a later description would name the wrong display.
  const std::string tried = DisplayTried();
  wl_display* display = wl_display_connect(nullptr);
  if (!display) {
    whyNot = tried + ": " + std::strerror(errno);
    return nullptr;
  }
  // The connection owns the display from here on, so the early returns below disconnect through
  // its destructor.
  std::unique_ptr<WaylandConnection> connection(new WaylandConnection(display));
  // The globals, then the first events of those bound (the outputs' names, scales and modes).
  if (!connection->Roundtrip() || !connection->Roundtrip()) {
    whyNot = tried + ": the connection closed at once";
    return nullptr;
  }
  // Only wl_compositor is required; the other globals may be missing and their pointers then stay
  // null.
  if (!connection->compositor_) {
    whyNot = tried + ": it offers no wl_compositor";
    return nullptr;
  }
  return connection;
}

WaylandConnection::WaylandConnection(wl_display* display) : display_(display) {
  registry_ = wl_display_get_registry(display_);
  wl_registry_add_listener(registry_, &kRegistryListener, this);
}

WaylandConnection::~WaylandConnection() {
  // The outputs go before the layout manager that described them, and the display goes last
  // because the proxies belong to it.
  outputs_.clear();
  if (layouts_) zxdg_output_manager_v1_destroy(layouts_);
  if (sharedMemory_) wl_shm_destroy(sharedMemory_);
  if (seat_) wl_seat_destroy(seat_);
  if (windowManager_) xdg_wm_base_destroy(windowManager_);
  if (layerShell_) zwlr_layer_shell_v1_destroy(layerShell_);
  if (compositor_) wl_compositor_destroy(compositor_);
  wl_registry_destroy(registry_);
  wl_display_disconnect(display_);
}

void WaylandConnection::Announce(std::uint32_t name, const char* interface, std::uint32_t version) {
  // The null checks keep the first global of each kind; a second seat, for instance, matches no
  // branch and is ignored. Outputs have no such check, as each one counts.
  if (std::strcmp(interface, wl_compositor_interface.name) == 0 && !compositor_) {
    compositor_ = Bind<wl_compositor>(registry_, name, wl_compositor_interface, version, 4);
  } else if (std::strcmp(interface, zwlr_layer_shell_v1_interface.name) == 0 && !layerShell_) {
    layerShell_ =
        Bind<zwlr_layer_shell_v1>(registry_, name, zwlr_layer_shell_v1_interface, version, 4);
  } else if (std::strcmp(interface, xdg_wm_base_interface.name) == 0 && !windowManager_) {
    windowManager_ = Bind<xdg_wm_base>(registry_, name, xdg_wm_base_interface, version, 1);
    xdg_wm_base_add_listener(windowManager_, &kWindowManagerListener, this);
  } else if (std::strcmp(interface, wl_seat_interface.name) == 0 && !seat_) {
    seat_ = Bind<wl_seat>(registry_, name, wl_seat_interface, version, 5);
    wl_seat_add_listener(seat_, &kSeatListener, this);
  } else if (std::strcmp(interface, wl_shm_interface.name) == 0 && !sharedMemory_) {
    sharedMemory_ = Bind<wl_shm>(registry_, name, wl_shm_interface, version, 1);
  } else if (std::strcmp(interface, zxdg_output_manager_v1_interface.name) == 0 && !layouts_) {
    layouts_ =
        Bind<zxdg_output_manager_v1>(registry_, name, zxdg_output_manager_v1_interface, version, 3);
    // Globals may be announced in either order: outputs that came before the manager are described
    // here, later ones as they are added below.
    for (const auto& output : outputs_) output->DescribeWith(layouts_);
  } else if (std::strcmp(interface, wl_output_interface.name) == 0) {
    outputs_.push_back(std::make_unique<WaylandOutput>(registry_, name, version));
    if (layouts_) outputs_.back()->DescribeWith(layouts_);
  }
}

// The name may belong to any global. One that is not an output matches nothing here, and its proxy
// stays bound until the destructor.
void WaylandConnection::Withdraw(std::uint32_t name) {
  std::erase_if(outputs_, [&](const auto& output) { return output->GlobalName() == name; });
}

// Null once the output is withdrawn. The pointer holds only until events are next dispatched,
// since that may destroy the output.
const WaylandOutput* WaylandConnection::Output(std::uint32_t globalName) const {
  for (const auto& output : outputs_)
    if (output->GlobalName() == globalName) return output.get();
  return nullptr;
}

// The call returns the number of events dispatched, so 0 is a success and only -1 a failure.
// Listeners run inside it, so outputs may come and go before it returns.
bool WaylandConnection::Roundtrip() { return wl_display_roundtrip(display_) >= 0; }

}  // namespace lv
