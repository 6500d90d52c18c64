/*
 * Wraps a Qt window whose resize, key and close events become the Resized and Gone calls of
 * HackWindow, through which the show learns of them.
 */
#include "x11/own_window.h"

#include <QKeyEvent>
#include <cmath>

#include "x11/exposure.h"
#include "x11/qt_gl_context.h"

namespace lv {

OwnWindow::OwnWindow(int width, int height) : window_(*this) {
  window_.setSurfaceType(QSurface::OpenGLSurface);
  window_.setFormat(SaverSurfaceFormat());
  window_.setTitle(QStringLiteral("Lumivane Plus"));
  window_.resize(width, height);
}

void OwnWindow::Show() {
  window_.show();
  ProcessEventsUntilExposed(window_, std::chrono::seconds(1));
}

QSize OwnWindow::DevicePixelSize() const {
  // Qt keeps the size in logical pixels; the product is rounded to the nearest, so 801 at a ratio
  // of 1.5 gives 1202.
  const qreal ratio = window_.devicePixelRatio();
  return QSize(static_cast<int>(std::lround(window_.width() * ratio)),
               static_cast<int>(std::lround(window_.height() * ratio)));
}

void OwnWindow::Window::resizeEvent(QResizeEvent*) { owner_.Resized(); }

void OwnWindow::Window::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Q) owner_.Gone();
}

bool OwnWindow::Window::event(QEvent* event) {
  // The owner hears of the close first, then Qt handles it as usual.
  if (event->type() == QEvent::Close) owner_.Gone();
  return QWindow::event(event);
}

}  // namespace lv
