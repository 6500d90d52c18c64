/*
 * Plays a user's mouse and keyboard to a compositor, with a fresh connection for each call. Both
 * entry points pass a callback to WithGlobals, which connects, collects the globals, runs the
 * callback and then cleans up, whether it succeeded or not. Inside a callback the order is fixed:
 * create the device, let the clients notice it, then send input and wait for the compositor to
 * process it.
 */
#include "virtual_input.h"

#include <linux/input-event-codes.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <string_view>
#include <thread>

#include "virtual-keyboard-unstable-v1-client-protocol.h"
#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

namespace lv::test {

namespace {

// A new input device reaches the seat's clients between two of their frames: they take it up
// before it moves onto their surface or presses anything.
constexpr std::chrono::milliseconds kClientsCatchUp{200};

// One key, Escape (evdev code 1, XKB code 9), in a keymap of xkeyboard-config's types.
constexpr std::string_view kKeymap =
    "xkb_keymap {\n"
    "  xkb_keycodes \"lumivane\" { minimum = 8; maximum = 255; <ESC> = 9; };\n"
    "  xkb_types \"lumivane\" { include \"complete\" };\n"
    "  xkb_compatibility \"lumivane\" { include \"complete\" };\n"
    "  xkb_symbols \"lumivane\" { key <ESC> { [ Escape ] }; };\n"
    "};\n";

// The members stay null when the compositor does not announce the interface.
struct Globals {
  wl_seat* seat = nullptr;
  zwlr_virtual_pointer_manager_v1* pointers = nullptr;
  zwp_virtual_keyboard_manager_v1* keyboards = nullptr;
};

// The cast is unchecked, so Proxy must be the type that `interface` describes. Binding at version
// 1 limits the proxies to that version's requests and events.
template <class Proxy>
Proxy* Bind(wl_registry* registry, std::uint32_t name, const wl_interface& interface) {
  return static_cast<Proxy*>(wl_registry_bind(registry, name, &interface, 1));
}

const wl_registry_listener kRegistryListener = {
    .global =
        [](void* data, wl_registry* registry, std::uint32_t name, const char* interface,
           std::uint32_t) {
          auto& g = *static_cast<Globals*>(data);
          const auto is = [&](const wl_interface& i) {
            return std::strcmp(interface, i.name) == 0;
          };
          // With several seats the first one announced is used, and the input goes there.
          if (is(wl_seat_interface) && !g.seat)
            g.seat = Bind<wl_seat>(registry, name, wl_seat_interface);
          if (is(zwlr_virtual_pointer_manager_v1_interface))
            g.pointers = Bind<zwlr_virtual_pointer_manager_v1>(
                registry, name, zwlr_virtual_pointer_manager_v1_interface);
          if (is(zwp_virtual_keyboard_manager_v1_interface))
            g.keyboards = Bind<zwp_virtual_keyboard_manager_v1>(
                registry, name, zwp_virtual_keyboard_manager_v1_interface);
        },
    .global_remove = [](void*, wl_registry*, std::uint32_t) {},
};

// Connects, reads the globals and hands them to `use`; whether every request reached the
// compositor.
bool WithGlobals(const std::filesystem::path& socket,
                 const std::function<bool(wl_display*, const Globals&)>& use) {
  wl_display* display = wl_display_connect(socket.c_str());
  if (!display) return false;
  Globals g;
  wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &kRegistryListener, &g);
  // `use` runs only with a seat present, but either manager may still be null, so each callback
  // checks the one it needs. The display and g are valid only during that call.
  const bool done = wl_display_roundtrip(display) >= 0 && g.seat && use(display, g);
  // Generated proxy types are opaque wl_proxy pointers, so one loop can destroy both managers.
  for (void* proxy : {static_cast<void*>(g.pointers), static_cast<void*>(g.keyboards)})
    if (proxy) wl_proxy_destroy(static_cast<wl_proxy*>(proxy));
  if (g.seat) wl_seat_destroy(g.seat);
  wl_registry_destroy(registry);
  wl_display_disconnect(display);
  return done;
}

// Sends what is queued, waits for the compositor to take it, then lets its clients catch up.
bool Settle(wl_display* display) {
  const bool sent = wl_display_roundtrip(display) >= 0;
  std::this_thread::sleep_for(kClientsCatchUp);
  return sent;
}

}  // namespace

bool ClickAt(const std::filesystem::path& socket, int x, int y, int width, int height) {
  return WithGlobals(socket, [&](wl_display* display, const Globals& g) {
    if (!g.pointers) return false;
    zwlr_virtual_pointer_v1* pointer =
        zwlr_virtual_pointer_manager_v1_create_virtual_pointer(g.pointers, g.seat);
    // Without this wait the motion could come before a client has taken up the seat's new pointer.
    bool sent = Settle(display);
    const auto at = [](int v) { return static_cast<std::uint32_t>(v); };
    zwlr_virtual_pointer_v1_motion_absolute(pointer, 0, at(x), at(y), at(width), at(height));
    zwlr_virtual_pointer_v1_frame(pointer);
    // Settle stands first so that it runs even after an earlier failure; the other way round, &&
    // would skip it. The wait lets the client learn which surface the pointer is on before the
    // button goes down.
    sent = Settle(display) && sent;
    // The second arguments, 1 and 2, are times in milliseconds, so the release comes after the
    // press. Each frame closes one group of pointer events, which keeps press and release apart.
    zwlr_virtual_pointer_v1_button(pointer, 1, BTN_LEFT, WL_POINTER_BUTTON_STATE_PRESSED);
    zwlr_virtual_pointer_v1_frame(pointer);
    zwlr_virtual_pointer_v1_button(pointer, 2, BTN_LEFT, WL_POINTER_BUTTON_STATE_RELEASED);
    zwlr_virtual_pointer_v1_frame(pointer);
    // No client has to catch up after the release, so a plain roundtrip is enough.
    sent = wl_display_roundtrip(display) >= 0 && sent;
    wl_proxy_destroy(reinterpret_cast<wl_proxy*>(pointer));
    return sent;
  });
}

bool PressEscape(const std::filesystem::path& socket) {
  return WithGlobals(socket, [&](wl_display* display, const Globals& g) {
    if (!g.keyboards) return false;
    // The keymap travels as a file descriptor, and a memfd provides one without a file on disk.
    // Returning early here still passes through the cleanup in WithGlobals.
    const int fd = ::memfd_create("lumivane-keymap", MFD_CLOEXEC);
    if (fd < 0) return false;
    // A short write counts as failure, since the compositor would read an incomplete keymap.
    const bool written =
        ::write(fd, kKeymap.data(), kKeymap.size()) == static_cast<ssize_t>(kKeymap.size());
    zwp_virtual_keyboard_v1* keyboard =
        zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(g.keyboards, g.seat);
    // The keymap has to come before any key, as the protocol makes a key without one an error. The
    // library duplicates the descriptor when it queues the request, so ours can be closed straight
    // away.
    zwp_virtual_keyboard_v1_keymap(keyboard, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd,
                                   static_cast<std::uint32_t>(kKeymap.size()));
    ::close(fd);
    // After a failed write the wait is skipped and the result is already false, though the keys
    // are still sent.
    bool sent = written && Settle(display);
    // The key request takes the evdev code; the XKB code in the keymap is that plus 8, so 1
    // becomes 9.
    zwp_virtual_keyboard_v1_key(keyboard, 1, KEY_ESC, WL_KEYBOARD_KEY_STATE_PRESSED);
    zwp_virtual_keyboard_v1_key(keyboard, 2, KEY_ESC, WL_KEYBOARD_KEY_STATE_RELEASED);
    sent = wl_display_roundtrip(display) >= 0 && sent;
    zwp_virtual_keyboard_v1_destroy(keyboard);
    return sent;
  });
}

}  // namespace lv::test
