/*
 * Handles the Qt events that are pending and returns without waiting for more.
 */
#include "x11/qt_event_pump.h"

#include <QCoreApplication>

namespace lv {

void QtEventPump::ProcessEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

}  // namespace lv
