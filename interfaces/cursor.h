// The mouse cursor as a counter: the cursor shows while the counter is 0 or more. Each
// ShowCursor call moves it by one and returns the new value. x11/qt_cursor.h counts over every
// saver window; Main hides the cursor at set-up and shows it on the exit path.
#pragma once

#include <cstdint>

namespace lv {

class CursorCounter {
 public:
  virtual ~CursorCounter() = default;
  virtual int ShowCursor(bool show) = 0;  // +1 for true, -1 for false; returns the new count
};

inline constexpr std::int16_t kShowCursor = -1;
inline constexpr std::int16_t kHideCursor = 0;

// Shows (kShowCursor) or hides (kHideCursor) the cursor for good by calling until the counter
// is on the wanted side, at most 16 times, so that a counter other code has driven far away
// cannot hang the saver. Any other request makes exactly one call, as "show" (it is non-zero).
void SetCursorVisible(CursorCounter& cursor, std::int16_t request);

}  // namespace lv
