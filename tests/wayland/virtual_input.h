// Input of the test's own through the compositor, as a user's mouse and keyboard would give it:
// a virtual pointer (sway's wlr-virtual-pointer) moved to a point of the output layout that
// clicks its left button there, or a virtual keyboard (virtual-keyboard) that presses and
// releases one key, both on the compositor's seat.
#pragma once

#include <filesystem>

namespace lv::test {

// Whether the compositor at `socket` took the click at (x, y) of a layout `width` x `height`.
bool ClickAt(const std::filesystem::path& socket, int x, int y, int width, int height);

// Whether the compositor at `socket` took a press and release of Escape.
bool PressEscape(const std::filesystem::path& socket);

}  // namespace lv::test
