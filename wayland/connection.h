// The connection to the Wayland compositor and the globals the saver uses: the compositor,
// the layer shell (where offered), xdg-shell's window manager base, shared memory, xdg-output
// (for where the outputs lie), the first seat and every output, outputs coming and going as the
// compositor announces and withdraws them. Lives on the one thread that dispatches its events.
#pragma once

#include <wayland-client.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "wayland/wayland_output.h"
#include "wlr-layer-shell-unstable-v1-client-protocol.h"
#include "xdg-output-unstable-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

namespace lv {

class WaylandConnection {
 public:
  // The connection WAYLAND_SOCKET hands over (a lock screen's plugin host), else the one
  // WAYLAND_DISPLAY names; its globals and their first events read. Null when neither reaches
  // a compositor, or one without wl_compositor; `whyNot` then says what was tried ("the Wayland
  // display wayland-1 in /run/user/1000: No such file or directory").
  static std::unique_ptr<WaylandConnection> Connect(std::string& whyNot);
  ~WaylandConnection();
  WaylandConnection(const WaylandConnection&) = delete;
  WaylandConnection& operator=(const WaylandConnection&) = delete;

  wl_display* WlDisplay() const { return display_; }
  wl_compositor* Compositor() const { return compositor_; }
  zwlr_layer_shell_v1* LayerShell() const { return layerShell_; }  // null when not offered
  xdg_wm_base* WindowManager() const { return windowManager_; }    // null when not offered
  wl_seat* Seat() const { return seat_; }                          // null when none
  // The seat's capabilities as last announced (WL_SEAT_CAPABILITY_*, 0 before any). The seat's
  // listener is the connection's own, added where the seat is bound, so that the first
  // announcement (the devices already there) reaches the input code made after Connect.
  std::uint32_t SeatCapabilities() const { return seatCapabilities_; }
  // Who hears each announcement from now on; one at a time.
  void OnSeatCapabilities(std::function<void(std::uint32_t)> heard) {
    seatHeard_ = std::move(heard);
  }
  wl_shm* SharedMemory() const { return sharedMemory_; }  // null when not offered

  // Every output announced and not withdrawn, in the order announced; those not Ready() yet
  // too. An output withdrawn is destroyed at once: hold on to its global name, not to it.
  const std::vector<std::unique_ptr<WaylandOutput>>& Outputs() const { return outputs_; }
  const WaylandOutput* Output(std::uint32_t globalName) const;

  // Sends what is queued and waits for the compositor to answer it all; false when the
  // connection is gone.
  bool Roundtrip();

 private:
  explicit WaylandConnection(wl_display* display);
  static const wl_registry_listener kRegistryListener;
  static const xdg_wm_base_listener kWindowManagerListener;
  static const wl_seat_listener kSeatListener;
  void Announce(std::uint32_t name, const char* interface, std::uint32_t version);
  void Withdraw(std::uint32_t name);

  wl_display* display_;
  wl_registry* registry_ = nullptr;
  wl_compositor* compositor_ = nullptr;
  zwlr_layer_shell_v1* layerShell_ = nullptr;
  xdg_wm_base* windowManager_ = nullptr;
  wl_seat* seat_ = nullptr;
  std::uint32_t seatCapabilities_ = 0;
  std::function<void(std::uint32_t)> seatHeard_;
  wl_shm* sharedMemory_ = nullptr;
  zxdg_output_manager_v1* layouts_ = nullptr;
  std::vector<std::unique_ptr<WaylandOutput>> outputs_;
};

}  // namespace lv
