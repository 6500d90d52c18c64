// The mouse cursor as a counter: the cursor shows while the counter is 0 or more. Each
// ShowCursor call moves it by one and returns the new value. Mouse_cu hides or shows the
// cursor for good by calling until the counter is on the wanted side, at most 16 times,
// so a counter that other code has driven far away cannot hang the saver.
#pragma once

#include <cstdint>

namespace lv {

class CursorCounter {
 public:
  virtual ~CursorCounter() = default;
  virtual int ShowCursor(bool show) = 0;  // +1 for true, -1 for false; returns the new count
};

inline constexpr std::int16_t kMouseShow = -1;
inline constexpr std::int16_t kMouseHide = 0;

// -1 shows, 0 hides; any other value makes exactly one call (as "show", being non-zero).
void Mouse_cu(CursorCounter& cursor, std::int16_t A);

}  // namespace lv
