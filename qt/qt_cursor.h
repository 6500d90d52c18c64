// The cursor counter of our platform layer for one window: the counter starts at 0 (cursor
// shown) and the window shows a blank cursor while the counter is below 0.
#pragma once

#include <QWindow>

#include "sim/cursor.h"

namespace lv {

class QtCursorCounter final : public CursorCounter {
 public:
  explicit QtCursorCounter(QWindow& window) : window_(window) {}
  int ShowCursor(bool show) override;
  int count() const { return count_; }

 private:
  QWindow& window_;
  int count_ = 0;
};

}  // namespace lv
