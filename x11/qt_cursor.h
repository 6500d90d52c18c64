// The cursor counter of our platform layer for the saver's windows: the counter starts at 0
// (cursor shown), and every window it follows shows a blank cursor while the counter is below
// 0, a window that it starts to follow later (a monitor plugged in during the show) at once.
#pragma once

#include <QWindow>
#include <vector>

#include "interfaces/cursor.h"

namespace lv {

class QtCursorCounter final : public CursorCounter {
 public:
  int ShowCursor(bool show) override;
  int Count() const { return count_; }

  void Follow(QWindow& window);
  void Forget(const QWindow& window);

 private:
  void Apply(QWindow& window) const;

  std::vector<QWindow*> windows_;
  int count_ = 0;
};

}  // namespace lv
