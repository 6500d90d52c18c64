/*
 * Blanks the window's cursor while the show count is below zero.
 */
#include "qt/qt_cursor.h"

#include <QCursor>

namespace lv {

int QtCursorCounter::ShowCursor(bool show) {
  count_ += show ? 1 : -1;
  if (count_ < 0)
    window_.setCursor(Qt::BlankCursor);
  else
    window_.unsetCursor();
  return count_;
}

}  // namespace lv
