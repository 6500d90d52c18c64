/*
 * Sends one left click to a compositor over a connection that lives for a single call. The
 * registry listener fills a Globals on the caller's stack during the first roundtrip, and the
 * click is tried only if both a seat and a pointer manager turned up. The result covers the
 * roundtrips alone: it says the compositor handled the requests, not that a client reacted to
 * them.
 */
#include "virtual_click.h"

#include <linux/input-event-codes.h>
#include <wayland-client.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

namespace lv::test {

namespace {

// A roundtrip waits for the compositor only, not for its other clients, hence a sleep on top of
// it.
constexpr std::chrono::milliseconds kClientsCatchUp{200};

struct Globals {
  wl_seat* seat = nullptr;
  zwlr_virtual_pointer_manager_v1* pointers = nullptr;
};

const wl_registry_listener kRegistryListener = {
    .global =
        [](void* data, wl_registry* registry, std::uint32_t name, const char* interface,
           std::uint32_t) {
          auto& g = *static_cast<Globals*>(data);
          // Keeps the first seat announced, so a further one cannot replace a proxy that still has
          // to be destroyed.
          if (std::strcmp(interface, wl_seat_interface.name) == 0 && !g.seat)
            g.seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
          if (std::strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0)
            g.pointers = static_cast<zwlr_virtual_pointer_manager_v1*>(
                wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1));
        },
    .global_remove = [](void*, wl_registry*, std::uint32_t) {},
};

}  // namespace

bool ClickAt(const std::filesystem::path& socket, int x, int y, int width, int height) {
  wl_display* display = wl_display_connect(socket.c_str());
  if (!display) return false;
  Globals g;
  wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &kRegistryListener, &g);
  // The globals arrive while the roundtrip dispatches events, so g may be tested only after it.
  bool clicked = wl_display_roundtrip(display) >= 0 && g.seat && g.pointers;
  if (clicked) {
    zwlr_virtual_pointer_v1* pointer =
        zwlr_virtual_pointer_manager_v1_create_virtual_pointer(g.pointers, g.seat);
    // The seat has a pointer from now on: its clients take it up (between two of their frames)
    // before it moves onto their surface, and hear of the surface it is on before the button.
    clicked = wl_display_roundtrip(display) >= 0;
    std::this_thread::sleep_for(kClientsCatchUp);
    const auto at = [](int v) { return static_cast<std::uint32_t>(v); };
    // The position is a fraction of the given extent: x 320 of width 640 is the middle, whatever
    // the layout's real size.
    zwlr_virtual_pointer_v1_motion_absolute(pointer, 0, at(x), at(y), at(width), at(height));
    zwlr_virtual_pointer_v1_frame(pointer);
    // After a failed roundtrip the later ones are skipped, and the result stays false.
    clicked = clicked && wl_display_roundtrip(display) >= 0;
    std::this_thread::sleep_for(kClientsCatchUp);
    zwlr_virtual_pointer_v1_button(pointer, 1, BTN_LEFT, WL_POINTER_BUTTON_STATE_PRESSED);
    zwlr_virtual_pointer_v1_frame(pointer);
    zwlr_virtual_pointer_v1_button(pointer, 2, BTN_LEFT, WL_POINTER_BUTTON_STATE_RELEASED);
    zwlr_virtual_pointer_v1_frame(pointer);
    clicked = clicked && wl_display_roundtrip(display) >= 0;
    // Frees the client's side only and sends no request; the compositor drops its object when the
    // connection closes.
    wl_proxy_destroy(reinterpret_cast<wl_proxy*>(pointer));
  }
  // Proxies belong to the display's connection, so they go before the disconnect.
  if (g.pointers) wl_proxy_destroy(reinterpret_cast<wl_proxy*>(g.pointers));
  if (g.seat) wl_seat_destroy(g.seat);
  wl_registry_destroy(registry);
  wl_display_disconnect(display);
  return clicked;
}

}  // namespace lv::test
