// The seat's pointer and keyboard over the overlay: a button or a key pressed ends the show (the
// caller's `onPress`), as a click does on X11; motion and releases do nothing. Also the cursor
// counter Main hides the cursor with: while it is hidden, the pointer over our surfaces shows
// no cursor. Lives on the connection's thread.
#pragma once

#include <wayland-client.h>

#include <cstdint>
#include <functional>

#include "interfaces/cursor.h"

namespace lv {

class SeatInput final : public CursorCounter {
 public:
  // `seat` may be null (no input at all); the counter works either way.
  SeatInput(wl_seat* seat, std::function<void()> onPress);
  ~SeatInput() override;
  SeatInput(const SeatInput&) = delete;
  SeatInput& operator=(const SeatInput&) = delete;

  int ShowCursor(bool show) override;

 private:
  static const wl_seat_listener kSeatListener;
  static const wl_pointer_listener kPointerListener;
  static const wl_keyboard_listener kKeyboardListener;
  void Capabilities(std::uint32_t capabilities);
  void HideCursorWhileInside();

  wl_seat* seat_;
  std::function<void()> onPress_;
  wl_pointer* pointer_ = nullptr;
  wl_keyboard* keyboard_ = nullptr;
  int count_ = 0;  // the cursor shows while this is 0 or more
  bool inside_ = false;
  std::uint32_t enterSerial_ = 0;
};

}  // namespace lv
