// The seat's pointer and keyboard over the overlay: a button or a key pressed ends the show (the
// caller's `onPress`), as a click does on X11; motion and releases do nothing. The devices the
// seat has when this is made are taken at once; one whose capability goes is released, and taken
// again when it comes back (a keyboard unplugged and plugged in). Also the cursor
// counter Main hides the cursor with: while it is hidden, the pointer over our surfaces shows
// no cursor. Lives on the connection's thread.
#pragma once

#include <wayland-client.h>

#include <cstdint>
#include <functional>

#include "interfaces/cursor.h"
#include "wayland/connection.h"

namespace lv {

class SeatInput final : public CursorCounter {
 public:
  // `seatOf` may be null (no input at all, or a connection without a seat); the counter works
  // either way. Hears the connection's seat from now on.
  SeatInput(WaylandConnection* seatOf, std::function<void()> onPress);
  ~SeatInput() override;
  SeatInput(const SeatInput&) = delete;
  SeatInput& operator=(const SeatInput&) = delete;

  int ShowCursor(bool show) override;

 private:
  static const wl_pointer_listener kPointerListener;
  static const wl_keyboard_listener kKeyboardListener;
  void Capabilities(std::uint32_t capabilities);
  void ReleasePointer();
  void ReleaseKeyboard();
  void HideCursorWhileInside();

  WaylandConnection* seatOf_;
  wl_seat* seat_;
  std::function<void()> onPress_;
  wl_pointer* pointer_ = nullptr;
  wl_keyboard* keyboard_ = nullptr;
  int count_ = 0;  // the cursor shows while this is 0 or more
  bool inside_ = false;
  std::uint32_t enterSerial_ = 0;
};

}  // namespace lv
