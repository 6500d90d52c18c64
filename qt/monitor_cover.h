// A monitor without a show of its own: a saver window over the screen with nothing drawing on
// it, so that it stays black (the cursor on it hidden like on every saver window, a click on it
// ending the saver), unless the picture of another monitor is copied into it
// (qt/mirrored_picture.h). Lives on the GUI thread.
#pragma once

#include <QScreen>

#include "qt/full_screen_window.h"
#include "qt/qt_cursor.h"

namespace lv {

class MonitorCover {
 public:
  MonitorCover(QScreen& screen, SaverEnding& ending, QtCursorCounter& cursor, EndsOn endsOn);
  ~MonitorCover();
  MonitorCover(const MonitorCover&) = delete;
  MonitorCover& operator=(const MonitorCover&) = delete;

  FullScreenWindow& Window() { return window_; }

 private:
  QtCursorCounter& cursor_;
  FullScreenWindow window_;
};

}  // namespace lv
