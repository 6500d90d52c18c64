#include "qt/saver_window.h"

#include <QGuiApplication>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QScreen>
#include <cmath>
#include <cstdlib>

#include "base/errors.h"
#include "qt/exposure.h"
#include "qt/gl_device.h"

namespace lv {

Form1::Form1() {
  setSurfaceType(QSurface::OpenGLSurface);
  setFormat(GlDevice::SurfaceFormat());
  // Qt::Tool keeps the window out of the task bar (a utility window on X11, a tool window
  // on Windows).
  setFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  setTitle(QStringLiteral("Lumivane Plus"));
}

void Form1::ShowFullScreen() {
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) throw GraphicsError("no screen to show the saver on");
  setScreen(screen);
  setGeometry(screen->geometry());
  showFullScreen();
  ProcessEventsUntilExposed(*this, std::chrono::milliseconds(500));
}

QSize Form1::DevicePixelSize() const {
  const QScreen* s = screen();
  const QSize logical = s ? s->geometry().size() : size();
  const qreal ratio = s ? s->devicePixelRatio() : devicePixelRatio();
  return QSize(static_cast<int>(std::lround(logical.width() * ratio)),
               static_cast<int>(std::lround(logical.height() * ratio)));
}

void Form1::MakeTopmost() {
  if (!flags().testFlag(Qt::WindowStaysOnTopHint)) setFlag(Qt::WindowStaysOnTopHint, true);
  raise();
}

void Form1::Hide() { hide(); }

void Form1::Form_Click() { EndProgram(); }
void Form1::Form_Unload() { EndProgram(); }

void Form1::EndProgram() {
  if (device_) {
    try {
      device_->EndScene();
    } catch (const RuntimeError&) {
      // The program ends either way.
    }
  }
  if (cursor_) Mouse_cu(*cursor_, kMouseShow);
  if (end_) end_->End(0);
  std::_Exit(0);
}

void Form1::mousePressEvent(QMouseEvent*) { Form_Click(); }

bool Form1::event(QEvent* event) {
  if (event->type() == QEvent::Close) Form_Unload();
  return QWindow::event(event);
}

void Form1::exposeEvent(QExposeEvent*) {
  if (!device_ && isExposed()) PaintBlack();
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
