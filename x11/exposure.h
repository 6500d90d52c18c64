// Waiting for a window that was just shown to reach the screen: events are processed until
// the window is exposed or the time is up, whichever comes first (a window may never be
// exposed: a host's window that is not mapped yet, a screen that is switched off).
#pragma once

#include <QWindow>
#include <chrono>

namespace lv {

void ProcessEventsUntilExposed(const QWindow& window, std::chrono::milliseconds limit);

}  // namespace lv
