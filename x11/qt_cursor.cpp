/*
 * Keeps a signed show count and applies its sign to each followed window whenever it changes.
 */
#include "x11/qt_cursor.h"

#include <QCursor>
#include <algorithm>

namespace lv {

int QtCursorCounter::ShowCursor(bool show) {
  count_ += show ? 1 : -1;
  for (QWindow* window : windows_) Apply(*window);
  return count_;
}

void QtCursorCounter::Follow(QWindow& window) {
  windows_.push_back(&window);
  Apply(window);
}

// The list holds plain pointers, so a window must be forgotten before it is destroyed.
void QtCursorCounter::Forget(const QWindow& window) { std::erase(windows_, &window); }

void QtCursorCounter::Apply(QWindow& window) const {
  if (count_ < 0)
    window.setCursor(Qt::BlankCursor);
  else
    window.unsetCursor();
}

}  // namespace lv
