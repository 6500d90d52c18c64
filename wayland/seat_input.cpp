/*
 * Turns presses on the seat's pointer and keyboard into one callback and hides the cursor by a
 * show count. Capabilities creates and releases the devices as the seat gains and loses them, and
 * the listeners get the object back through their data pointer. The cursor state is shared: enter
 * events and ShowCursor both end in HideCursorWhileInside.
 */
#include "wayland/seat_input.h"

#include <unistd.h>

namespace lv {

namespace {

SeatInput* Of(void* data) { return static_cast<SeatInput*>(data); }

}  // namespace

// Events without a use still get an empty handler, because libwayland aborts when an event arrives
// whose listener entry is null.
const wl_pointer_listener SeatInput::kPointerListener = {
    .enter =
        [](void* data, wl_pointer*, std::uint32_t serial, wl_surface*, wl_fixed_t, wl_fixed_t) {
          SeatInput& input = *Of(data);
          input.inside_ = true;
          // Setting the cursor requires the serial of the latest enter, and the cursor image is
          // undefined after each enter, so hiding is repeated here.
          input.enterSerial_ = serial;
          input.HideCursorWhileInside();
        },
    .leave = [](void* data, wl_pointer*, std::uint32_t, wl_surface*) { Of(data)->inside_ = false; },
    .motion = [](void*, wl_pointer*, std::uint32_t, wl_fixed_t, wl_fixed_t) {},
    .button =
        [](void* data, wl_pointer*, std::uint32_t, std::uint32_t, std::uint32_t,
           std::uint32_t state) {
          if (state == WL_POINTER_BUTTON_STATE_PRESSED) Of(data)->onPress_();
        },
    .axis = [](void*, wl_pointer*, std::uint32_t, std::uint32_t, wl_fixed_t) {},
    .frame = [](void*, wl_pointer*) {},
    .axis_source = [](void*, wl_pointer*, std::uint32_t) {},
    .axis_stop = [](void*, wl_pointer*, std::uint32_t, std::uint32_t) {},
    .axis_discrete = [](void*, wl_pointer*, std::uint32_t, std::int32_t) {},
    .axis_value120 = [](void*, wl_pointer*, std::uint32_t, std::int32_t) {},
};

// Keys held when the keyboard comes to us (the one that started the show, say) are no press.
const wl_keyboard_listener SeatInput::kKeyboardListener = {
    .keymap = [](void*, wl_keyboard*, std::uint32_t, std::int32_t fd,
                 std::uint32_t) { ::close(fd); },
    .enter = [](void*, wl_keyboard*, std::uint32_t, wl_surface*, wl_array*) {},
    .leave = [](void*, wl_keyboard*, std::uint32_t, wl_surface*) {},
    .key =
        [](void* data, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t,
           std::uint32_t state) {
          if (state == WL_KEYBOARD_KEY_STATE_PRESSED) Of(data)->onPress_();
        },
    .modifiers = [](void*, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t,
                    std::uint32_t) {},
    .repeat_info = [](void*, wl_keyboard*, std::int32_t, std::int32_t) {},
};

// Without a connection or a seat no device is made and onPress is never called, while ShowCursor
// still counts.
SeatInput::SeatInput(WaylandConnection* seatOf, std::function<void()> onPress)
    : seatOf_(seatOf), seat_(seatOf ? seatOf->Seat() : nullptr), onPress_(std::move(onPress)) {
  if (!seat_) return;
  // Capabilities announced before this point are applied directly; the callback covers only later
  // changes.
  Capabilities(seatOf->SeatCapabilities());
  seatOf->OnSeatCapabilities([this](std::uint32_t capabilities) { Capabilities(capabilities); });
}

SeatInput::~SeatInput() {
  // The callback captures this, so it is cleared before the object goes. The connection must
  // therefore outlive this object whenever there was a seat.
  if (seat_) seatOf_->OnSeatCapabilities({});
  ReleasePointer();
  ReleaseKeyboard();
}

// Compares the mask with the devices held, so repeating a mask changes nothing. With both bits
// set, both devices exist; a following mask with only the keyboard bit releases the pointer and
// leaves the keyboard as it is.
void SeatInput::Capabilities(std::uint32_t capabilities) {
  const bool pointer = (capabilities & WL_SEAT_CAPABILITY_POINTER) != 0;
  const bool keyboard = (capabilities & WL_SEAT_CAPABILITY_KEYBOARD) != 0;
  if (pointer && !pointer_) {
    pointer_ = wl_seat_get_pointer(seat_);
    wl_pointer_add_listener(pointer_, &kPointerListener, this);
  } else if (!pointer) {
    ReleasePointer();
  }
  if (keyboard && !keyboard_) {
    keyboard_ = wl_seat_get_keyboard(seat_);
    wl_keyboard_add_listener(keyboard_, &kKeyboardListener, this);
  } else if (!keyboard) {
    ReleaseKeyboard();
  }
}

// The release request (seat version 3) tells the compositor; a plain destroy before that.
void SeatInput::ReleasePointer() {
  if (!pointer_) return;
  if (wl_pointer_get_version(pointer_) >= WL_POINTER_RELEASE_SINCE_VERSION)
    wl_pointer_release(pointer_);
  else
    wl_pointer_destroy(pointer_);
  pointer_ = nullptr;
  // A later pointer starts outside, so the old enter serial is not used for it.
  inside_ = false;
}

void SeatInput::ReleaseKeyboard() {
  if (!keyboard_) return;
  if (wl_keyboard_get_version(keyboard_) >= WL_KEYBOARD_RELEASE_SINCE_VERSION)
    wl_keyboard_release(keyboard_);
  else
    wl_keyboard_destroy(keyboard_);
  keyboard_ = nullptr;
}

// Calls nest: from 0, two hides give -2, and one show then gives -1, which still counts as hidden.
// The cursor is hidden only below 0, and the new count is returned.
int SeatInput::ShowCursor(bool show) {
  count_ += show ? 1 : -1;
  HideCursorWhileInside();
  return count_;
}

// Only a hidden cursor is ours to set: a shown one stays the compositor's own until the pointer
// comes in again (the show ends right after showing it anyway).
void SeatInput::HideCursorWhileInside() {
  // A null surface makes the cursor invisible. When the pointer is elsewhere nothing is sent, and
  // the next enter applies the count.
  if (pointer_ && inside_ && count_ < 0)
    wl_pointer_set_cursor(pointer_, enterSerial_, nullptr, 0, 0);
}

}  // namespace lv
