/*
 * Drives the counter past zero: showing ends above it, hiding below, calls permitting.
 */
#include "sim/cursor.h"

namespace lv {

void Mouse_cu(CursorCounter& cursor, std::int16_t A) {
  int n = 0;
  int r = 0;
  do {
    r = cursor.ShowCursor(A != 0);
    ++n;
  } while ((n < 16 && r <= 0 && A == kMouseShow) || (n < 16 && r >= 0 && A == kMouseHide));
}

}  // namespace lv
