#include "qt/saver_window.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>

#include "qt/exposure.h"
#include "qt/gl_device.h"

namespace lv {

Form1::Form1(SaverEnding& ending) : ending_(ending) {
  setSurfaceType(QSurface::OpenGLSurface);
  setFormat(GlDevice::SurfaceFormat());
  // Qt::Tool keeps the window out of the task bar (a utility window on X11, a tool window
  // on Windows).
  setFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  setTitle(QStringLiteral("Lumivane Plus"));
}

void Form1::ShowFullScreen(QScreen& screen) {
  setScreen(&screen);
  setGeometry(screen.geometry());
  showFullScreen();
  ProcessEventsUntilExposed(*this, std::chrono::milliseconds(500));
}

void Form1::FollowScreen(QScreen& screen) {
  if (geometry() != screen.geometry()) setGeometry(screen.geometry());
}

void Form1::MakeTopmost() {
  if (!flags().testFlag(Qt::WindowStaysOnTopHint)) setFlag(Qt::WindowStaysOnTopHint, true);
  raise();
}

void Form1::Form_Click() { ending_.EndSaver(); }
void Form1::Form_Unload() { ending_.EndSaver(); }

void Form1::mousePressEvent(QMouseEvent*) { Form_Click(); }

bool Form1::event(QEvent* event) {
  if (event->type() == QEvent::Close) Form_Unload();
  return QWindow::event(event);
}

void Form1::exposeEvent(QExposeEvent*) {
  if (!hasDevice_ && isExposed()) PaintBlack();
}

// A throwaway context of its own: the device's does not exist yet. A failure here is left
// for the device's creation to report.
void Form1::PaintBlack() {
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
