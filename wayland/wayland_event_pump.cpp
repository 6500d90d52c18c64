#include "wayland/wayland_event_pump.h"

#include <poll.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace lv {

void WaylandEventPump::ProcessEvents() {
  wl_display* display = connection_.WlDisplay();
  while (wl_display_prepare_read(display) != 0)
    if (wl_display_dispatch_pending(display) < 0) Closed();
  // A socket too full to take everything now takes the rest at the next call.
  if (wl_display_flush(display) < 0 && errno != EAGAIN) {
    wl_display_cancel_read(display);
    Closed();
  }
  pollfd ready{wl_display_get_fd(display), POLLIN, 0};
  if (::poll(&ready, 1, 0) > 0 && (ready.revents & POLLIN)) {
    if (wl_display_read_events(display) < 0) Closed();
  } else {
    wl_display_cancel_read(display);
    if (ready.revents & (POLLHUP | POLLERR)) Closed();
  }
  if (wl_display_dispatch_pending(display) < 0) Closed();
}

void WaylandEventPump::Closed() {
  wl_display* display = connection_.WlDisplay();
  const int error = wl_display_get_error(display);
  if (error == EPROTO) {
    const wl_interface* interface = nullptr;
    std::uint32_t id = 0;
    const std::uint32_t code = wl_display_get_protocol_error(display, &interface, &id);
    diagnostics_ << "lumivane: the compositor ended the connection: protocol error " << code
                 << " on " << (interface ? interface->name : "the display") << '\n';
    end_.End(1);
  }
  if (error != 0 && error != EPIPE && error != ECONNRESET) {
    diagnostics_ << "lumivane: the Wayland connection failed: " << std::strerror(error) << '\n';
    end_.End(1);
  }
  end_.End(0);
  std::abort();  // End does not return; this only keeps a faulty platform from carrying on
}

}  // namespace lv
