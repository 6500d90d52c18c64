#include "x11/qt_gl_context.h"

#include <QEvent>
#include <QGuiApplication>
#include <QSurface>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/errors.h"
#include "gl/software_renderer.h"
#include "x11/qt_glyph_source.h"

namespace lv {

QSurfaceFormat SaverSurfaceFormat() {
  QSurfaceFormat format;
  format.setDepthBufferSize(0);
  format.setStencilBufferSize(0);
  format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
  // A request: a driver that ignores it simply presents without waiting for the retrace.
  format.setSwapInterval(1);
  return format;
}

std::unique_ptr<QtGlContext> QtGlContext::OnWindow(QWindow& window) {
  if (window.surfaceType() != QSurface::OpenGLSurface)
    throw GraphicsError("the saver window has no OpenGL surface");
  auto context = std::unique_ptr<QtGlContext>(new QtGlContext);
  context->window_ = &window;
  context->context_.setFormat(window.requestedFormat());
  context->context_.setScreen(window.screen());
  if (!context->context_.create())
    throw GraphicsError("no OpenGL context on this display (is an OpenGL driver installed?)");
  return context;
}

std::unique_ptr<QtGlContext> QtGlContext::Offscreen() {
  auto context = std::unique_ptr<QtGlContext>(new QtGlContext);
  context->offscreen_ = std::make_unique<QOffscreenSurface>();
  context->offscreen_->setFormat(SaverSurfaceFormat());
  context->offscreen_->create();
  if (!context->offscreen_->isValid()) throw GraphicsError("no off-screen OpenGL surface");
  context->context_.setFormat(SaverSurfaceFormat());
  if (!context->context_.create())
    throw GraphicsError("no OpenGL context (is an OpenGL driver installed?)");
  return context;
}

void QtGlContext::MakeCurrent() {
  if (QOpenGLContext::currentContext() == &context_) return;
  QSurface* surface = window_ ? static_cast<QSurface*>(window_) : offscreen_.get();
  if (!context_.makeCurrent(surface))
    throw GraphicsError("the OpenGL context cannot be made current");
}

GlProc QtGlContext::ProcAddress(const char* name) { return context_.getProcAddress(name); }

unsigned QtGlContext::DefaultFramebuffer() const { return context_.defaultFramebufferObject(); }

PixelSize QtGlContext::WindowPixels() const {
  const qreal ratio = window_->devicePixelRatio();
  return PixelSize{static_cast<int>(std::lround(window_->width() * ratio)),
                   static_cast<int>(std::lround(window_->height() * ratio))};
}

int QtGlContext::WindowChannelTop() const {
  const QSurfaceFormat f = context_.format();
  const int bits = std::max({f.redBufferSize(), f.greenBufferSize(), f.blueBufferSize()});
  return bits > 0 && bits < 31 ? (1 << bits) - 1 : 0;
}

// Qt follows the exposure of the windows it made; a foreign window (the child the show makes
// itself inside a host's window) it cannot, and that one counts as shown.
bool QtGlContext::Shows() const {
  return !window_ || window_->isExposed() || window_->type() == Qt::ForeignWindow;
}

void QtGlContext::SwapBuffers() { context_.swapBuffers(window_); }

bool QtGlContext::ExposureWatch::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Expose) exposed = true;
  return QObject::eventFilter(watched, event);
}

int QtGlContext::PartsToPresent() {
  constexpr int kCopies = 4;
  if (partsProbed_) return copySubBuffer_ ? kCopies : 0;
  partsProbed_ = true;
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (!window_ || window_->type() == Qt::ForeignWindow || !x11 ||
      !context_.nativeInterface<QNativeInterface::QGLXContext>())
    return 0;
  display_ = x11->display();
  using QueryExtensions = const char* (*)(void* display, int screen);
  const auto query = reinterpret_cast<QueryExtensions>(ProcAddress("glXQueryExtensionsString"));
  const char* extensions = query ? query(display_, 0) : nullptr;
  if (!extensions || !std::strstr(extensions, "GLX_MESA_copy_sub_buffer")) return 0;
  currentDrawable_ =
      reinterpret_cast<decltype(currentDrawable_)>(ProcAddress("glXGetCurrentDrawable"));
  copySubBuffer_ = reinterpret_cast<decltype(copySubBuffer_)>(ProcAddress("glXCopySubBufferMESA"));
  if (!currentDrawable_ || !copySubBuffer_) {
    copySubBuffer_ = nullptr;
    return 0;
  }
  window_->installEventFilter(&exposure_);
  return kCopies;
}

// GLX counts rows from the bottom of the drawable as Mesa knows it, which learns of a new size
// only at a swap: after an exposure or a resize the whole frame goes out by a swap, which keeps
// the back buffer here. Each copy flushes the context first.
void QtGlContext::PresentParts(const ScreenPart* parts, int count) {
  const PixelSize size = WindowPixels();
  if (exposure_.exposed || size != shownSize_) {
    exposure_.exposed = false;
    shownSize_ = size;
    SwapBuffers();
    return;
  }
  const unsigned long drawable = currentDrawable_();
  for (int i = 0; i < count; ++i) {
    const ScreenPart& r = parts[i];
    copySubBuffer_(display_, drawable, r.left, size.height - r.bottom, r.right - r.left,
                   r.bottom - r.top);
  }
}

// Under GLX only: Qt's EGL platforms may not leave the back buffer as it was.
bool QtGlContext::MayKeepBackBuffer() {
#if QT_CONFIG(xcb_glx_plugin)
  return context_.nativeInterface<QNativeInterface::QGLXContext>() && DrawsInSoftware(*this);
#else
  return false;
#endif
}

std::unique_ptr<GlDevice> CreateOffscreenDevice(int width, int height) {
  return GlDevice::Create(QtGlContext::Offscreen(), QtGlyphs(), width, height);
}

}  // namespace lv
