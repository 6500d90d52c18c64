// Input of the test's own through the compositor, as a user's mouse and keyboard would give it:
// a virtual pointer (sway's wlr-virtual-pointer) that moves to a point of the output layout and
// clicks its left button there, and a virtual keyboard (virtual-keyboard) that presses and
// releases Escape or the letter A, both on the compositor's seat. Devices live as long as the
// VirtualSeat, or until dropped: made before a client starts, they are what a desktop's mouse
// and keyboard are to it, there already.
#pragma once

#include <wayland-client.h>

#include <filesystem>

struct zwlr_virtual_pointer_manager_v1;
struct zwlr_virtual_pointer_v1;
struct zwp_virtual_keyboard_manager_v1;
struct zwp_virtual_keyboard_v1;

namespace lv::test {

enum class Key { kEscape, kLetterA };

class VirtualSeat {
 public:
  // Connects to the compositor at `socket`; Ok() says whether it has a seat and both managers.
  explicit VirtualSeat(const std::filesystem::path& socket);
  ~VirtualSeat();
  VirtualSeat(const VirtualSeat&) = delete;
  VirtualSeat& operator=(const VirtualSeat&) = delete;

  bool Ok() const { return seat_ && pointers_ && keyboards_; }
  // Each: whether the compositor took it, its clients given time to take up a new device.
  bool MakePointer();
  bool MakeKeyboard();
  bool DropKeyboard();
  // The pointer moved to (x, y) of a layout `width` x `height`; a click there; a press and
  // release of `key`.
  bool MoveTo(int x, int y, int width, int height);
  bool ClickAt(int x, int y, int width, int height);
  bool Press(Key key);

 private:
  static const wl_registry_listener kRegistryListener;
  bool Settle();

  wl_display* display_ = nullptr;
  wl_registry* registry_ = nullptr;
  wl_seat* seat_ = nullptr;
  zwlr_virtual_pointer_manager_v1* pointers_ = nullptr;
  zwp_virtual_keyboard_manager_v1* keyboards_ = nullptr;
  zwlr_virtual_pointer_v1* pointer_ = nullptr;
  zwp_virtual_keyboard_v1* keyboard_ = nullptr;
  unsigned time_ = 1;
};

// One-shot devices made now, used once and dropped: whether the compositor took the click at
// (x, y) of a layout `width` x `height`, or a press and release of Escape.
bool ClickAt(const std::filesystem::path& socket, int x, int y, int width, int height);
bool PressEscape(const std::filesystem::path& socket);

}  // namespace lv::test
