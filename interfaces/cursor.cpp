/*
 * Repeats ShowCursor according to the count it returns: hiding from 2 takes three calls, giving 1,
 * 0, -1.
 */
#include "interfaces/cursor.h"

namespace lv {

void SetCursorVisible(CursorCounter& cursor, std::int16_t request) {
  int calls = 0;
  int count = 0;
  do {
    count = cursor.ShowCursor(request != 0);
    ++calls;
  } while ((calls < 16 && count <= 0 && request == kShowCursor) ||
           (calls < 16 && count >= 0 && request == kHideCursor));
}

}  // namespace lv
