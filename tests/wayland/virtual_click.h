// A click of the test's own through the compositor: a virtual pointer (sway's
// wlr-virtual-pointer) on the compositor's seat, moved to a point of the output layout, its left
// button pressed and released there, as a user's mouse would.
#pragma once

#include <filesystem>

namespace lv::test {

// Whether the compositor at `socket` took the click at (x, y) of a layout `width` x `height`.
bool ClickAt(const std::filesystem::path& socket, int x, int y, int width, int height);

}  // namespace lv::test
