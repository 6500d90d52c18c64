#include "x11/full_screen_window.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>

#include "x11/exposure.h"
#include "x11/qt_gl_context.h"

namespace lv {

FullScreenWindow::FullScreenWindow(SaverEnding& ending, EndsOn endsOn)
    : ending_(ending), endsOn_(endsOn) {
  setSurfaceType(QSurface::OpenGLSurface);
  setFormat(SaverSurfaceFormat());
  // Qt::Tool keeps the window out of the task bar (a utility window on X11, a tool window
  // on Windows).
  setFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  setTitle(QStringLiteral("Lumivane Plus"));
}

void FullScreenWindow::ShowFullScreen(QScreen& screen) {
  setScreen(&screen);
  setGeometry(screen.geometry());
  showFullScreen();
  // A key can only end the show if it comes here, whichever window had the focus before.
  if (endsOn_ == EndsOn::kClickOrKey) requestActivate();
  ProcessEventsUntilExposed(*this, std::chrono::milliseconds(500));
}

void FullScreenWindow::FollowScreen(QScreen& screen) {
  if (geometry() != screen.geometry()) setGeometry(screen.geometry());
}

void FullScreenWindow::MakeTopmost() {
  if (!flags().testFlag(Qt::WindowStaysOnTopHint)) setFlag(Qt::WindowStaysOnTopHint, true);
  raise();
}

void FullScreenWindow::mousePressEvent(QMouseEvent*) { ending_.EndSaver(); }

void FullScreenWindow::keyPressEvent(QKeyEvent*) {
  if (endsOn_ == EndsOn::kClickOrKey) ending_.EndSaver();
}

bool FullScreenWindow::event(QEvent* event) {
  if (event->type() == QEvent::Close) ending_.EndSaver();
  return QWindow::event(event);
}

void FullScreenWindow::exposeEvent(QExposeEvent*) {
  if (!hasDevice_ && isExposed()) PaintBlack();
}

// A throwaway context of its own: the device's does not exist yet. A failure here is left
// for the device's creation to report.
void FullScreenWindow::PaintBlack() {
  QOpenGLContext context;
  context.setFormat(requestedFormat());
  if (!context.create() || !context.makeCurrent(this)) return;
  QOpenGLFunctions* gl = context.functions();
  gl->glClearColor(0, 0, 0, 1);
  gl->glClear(GL_COLOR_BUFFER_BIT);
  context.swapBuffers(this);
  context.doneCurrent();
}

}  // namespace lv
