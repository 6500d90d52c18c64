/*
 * Processes events at least once, even with a zero limit, then repeats in slices of at most 10 ms.
 */
#include "x11/exposure.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace lv {

void ProcessEventsUntilExposed(const QWindow& window, std::chrono::milliseconds limit) {
  QElapsedTimer waited;
  waited.start();
  do {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  } while (!window.isExposed() && waited.elapsed() < limit.count());
}

}  // namespace lv
