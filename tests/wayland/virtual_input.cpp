/*
 * Feeds pointer and key events into a compositor's seat over a Wayland connection of its own. The
 * constructor connects and binds the seat and both device managers through the registry listener;
 * a device must then be made before events can go through it. Success is judged by a completed
 * roundtrip, so it says that the compositor handled the requests, not that a client reacted. The
 * event calls share one counter for their timestamps. The free functions at the end wrap a
 * short-lived connection around a single input.
 */
#include "virtual_input.h"

#include <linux/input-event-codes.h>
#include <sys/mman.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string_view>
#include <thread>

#include "virtual-keyboard-unstable-v1-client-protocol.h"
#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

namespace lv::test {

namespace {

// A new input device reaches the seat's clients between two of their frames: they take it up
// before it moves onto their surface or presses anything.
constexpr std::chrono::milliseconds kClientsCatchUp{200};

// Escape (evdev code 1, XKB code 9) and A (evdev 30, XKB 38), in a keymap of xkeyboard-config's
// types.
constexpr std::string_view kKeymap =
    "xkb_keymap {\n"
    "  xkb_keycodes \"lumivane\" { minimum = 8; maximum = 255; <ESC> = 9; <AC01> = 38; };\n"
    "  xkb_types \"lumivane\" { include \"complete\" };\n"
    "  xkb_compatibility \"lumivane\" { include \"complete\" };\n"
    "  xkb_symbols \"lumivane\" { key <ESC> { [ Escape ] }; key <AC01> { [ a, A ] }; };\n"
    "};\n";

template <class Proxy>
Proxy* Bind(wl_registry* registry, std::uint32_t name, const wl_interface& interface) {
  // Version 1 is requested whatever version the compositor advertises, so only version 1 requests
  // may be sent on the bound objects.
  return static_cast<Proxy*>(wl_registry_bind(registry, name, &interface, 1));
}

}  // namespace

const wl_registry_listener VirtualSeat::kRegistryListener = {
    .global =
        [](void* data, wl_registry* registry, std::uint32_t name, const char* interface,
           std::uint32_t) {
          auto& s = *static_cast<VirtualSeat*>(data);
          const auto is = [&](const wl_interface& i) {
            return std::strcmp(interface, i.name) == 0;
          };
          // The first seat announced is kept; later ones are ignored, so both devices land on the
          // same seat.
          if (is(wl_seat_interface) && !s.seat_)
            s.seat_ = Bind<wl_seat>(registry, name, wl_seat_interface);
          if (is(zwlr_virtual_pointer_manager_v1_interface))
            s.pointers_ = Bind<zwlr_virtual_pointer_manager_v1>(
                registry, name, zwlr_virtual_pointer_manager_v1_interface);
          if (is(zwp_virtual_keyboard_manager_v1_interface))
            s.keyboards_ = Bind<zwp_virtual_keyboard_manager_v1>(
                registry, name, zwp_virtual_keyboard_manager_v1_interface);
        },
    .global_remove = [](void*, wl_registry*, std::uint32_t) {},
};

VirtualSeat::VirtualSeat(const std::filesystem::path& socket)
    : display_(wl_display_connect(socket.c_str())) {
  // A failed connection leaves the other pointers null: Ok() is false and the destructor has
  // nothing to undo.
  if (!display_) return;
  registry_ = wl_display_get_registry(display_);
  wl_registry_add_listener(registry_, &kRegistryListener, this);
  // The compositor announces its globals before it answers this roundtrip, so the listener has
  // bound what there is by the time the constructor returns.
  wl_display_roundtrip(display_);
}

VirtualSeat::~VirtualSeat() {
  if (!display_) return;
  // This protocol description has no destroy request: the device goes with the connection.
  if (pointer_) wl_proxy_destroy(reinterpret_cast<wl_proxy*>(pointer_));
  if (keyboard_) zwp_virtual_keyboard_v1_destroy(keyboard_);
  for (void* proxy : {static_cast<void*>(pointers_), static_cast<void*>(keyboards_)})
    if (proxy) wl_proxy_destroy(static_cast<wl_proxy*>(proxy));
  // Frees the local proxy only: the seat's release request came with a later version than the one
  // bound.
  if (seat_) wl_seat_destroy(seat_);
  wl_registry_destroy(registry_);
  // Pushes out the queued destroy requests and waits for them to be handled before the connection
  // closes.
  wl_display_roundtrip(display_);
  wl_display_disconnect(display_);
}

// Sends what is queued, waits for the compositor to take it, then lets its clients catch up.
bool VirtualSeat::Settle() {
  // A negative count means the connection failed; the pause below runs either way.
  const bool sent = wl_display_roundtrip(display_) >= 0;
  std::this_thread::sleep_for(kClientsCatchUp);
  return sent;
}

bool VirtualSeat::MakePointer() {
  // A second pointer is refused rather than replacing the first. Ok() also wants the keyboard
  // manager, though only the pointer's is used here.
  if (!Ok() || pointer_) return false;
  pointer_ = zwlr_virtual_pointer_manager_v1_create_virtual_pointer(pointers_, seat_);
  return Settle();
}

bool VirtualSeat::MakeKeyboard() {
  if (!Ok() || keyboard_) return false;
  // The protocol passes a keymap as a file descriptor, and an anonymous memory file needs no path
  // or cleanup.
  const int fd = ::memfd_create("lumivane-keymap", MFD_CLOEXEC);
  if (fd < 0) return false;
  const bool written =
      ::write(fd, kKeymap.data(), kKeymap.size()) == static_cast<ssize_t>(kKeymap.size());
  keyboard_ = zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(keyboards_, seat_);
  // The keymap must precede any key event, which the protocol otherwise rejects. libwayland
  // duplicates the descriptor when it queues the request, so ours can be closed before anything is
  // sent.
  zwp_virtual_keyboard_v1_keymap(keyboard_, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd,
                                 static_cast<std::uint32_t>(kKeymap.size()));
  ::close(fd);
  return Settle() && written;
}

bool VirtualSeat::DropKeyboard() {
  if (!keyboard_) return false;
  zwp_virtual_keyboard_v1_destroy(keyboard_);
  // Cleared so that MakeKeyboard() can plug in a new one and Press() refuses until then.
  keyboard_ = nullptr;
  return Settle();
}

bool VirtualSeat::MoveTo(int x, int y, int width, int height) {
  if (!pointer_) return false;
  const auto at = [](int v) { return static_cast<std::uint32_t>(v); };
  // The position is a fraction of the extents: x 320 of width 640 lies halfway across the layout.
  zwlr_virtual_pointer_v1_motion_absolute(pointer_, time_++, at(x), at(y), at(width), at(height));
  zwlr_virtual_pointer_v1_frame(pointer_);
  return Settle();
}

bool VirtualSeat::ClickAt(int x, int y, int width, int height) {
  const bool moved = MoveTo(x, y, width, height);
  if (!moved) return false;
  // Press and release go in separate frames with rising times: on a new seat the move has time 1,
  // the press 2 and the release 3.
  zwlr_virtual_pointer_v1_button(pointer_, time_++, BTN_LEFT, WL_POINTER_BUTTON_STATE_PRESSED);
  zwlr_virtual_pointer_v1_frame(pointer_);
  zwlr_virtual_pointer_v1_button(pointer_, time_++, BTN_LEFT, WL_POINTER_BUTTON_STATE_RELEASED);
  zwlr_virtual_pointer_v1_frame(pointer_);
  return wl_display_roundtrip(display_) >= 0;
}

bool VirtualSeat::Press(Key key) {
  if (!keyboard_) return false;
  // The request carries evdev codes, which lie 8 below the keymap's: KEY_A is 30 and finds <AC01>
  // at 38.
  const std::uint32_t code = key == Key::kEscape ? KEY_ESC : KEY_A;
  zwp_virtual_keyboard_v1_key(keyboard_, time_++, code, WL_KEYBOARD_KEY_STATE_PRESSED);
  zwp_virtual_keyboard_v1_key(keyboard_, time_++, code, WL_KEYBOARD_KEY_STATE_RELEASED);
  return wl_display_roundtrip(display_) >= 0;
}

bool ClickAt(const std::filesystem::path& socket, int x, int y, int width, int height) {
  VirtualSeat seat(socket);
  // A failed connection or missing manager shows up as MakePointer() returning false, which skips
  // the click. The device goes when the seat leaves scope.
  return seat.MakePointer() && seat.ClickAt(x, y, width, height);
}

bool PressEscape(const std::filesystem::path& socket) {
  VirtualSeat seat(socket);
  return seat.MakeKeyboard() && seat.Press(Key::kEscape);
}

}  // namespace lv::test
