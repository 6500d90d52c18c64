/*
 * Opens a window over the screen and keeps it registered with the cursor counter for exactly its
 * own lifetime.
 */
#include "qt/monitor_cover.h"

namespace lv {

MonitorCover::MonitorCover(QScreen& screen, SaverEnding& ending, QtCursorCounter& cursor,
                           EndsOn endsOn)
    : cursor_(cursor), window_(ending, endsOn) {
  cursor_.Follow(window_);
  window_.ShowFullScreen(screen);
}

MonitorCover::~MonitorCover() { cursor_.Forget(window_); }

}  // namespace lv
