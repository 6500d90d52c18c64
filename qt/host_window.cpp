#include "qt/host_window.h"

#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/errors.h"
#include "qt/exposure.h"
#include "qt/qt_gl_context.h"

namespace lv {

namespace {

// xcb hands out replies allocated with malloc, so they are released with free, not delete.
template <typename Reply>
using XcbReply = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply>
XcbReply<Reply> Owned(Reply* reply) {
  return XcbReply<Reply>(reply, &std::free);
}

// Never returns null: without an application, or on a platform other than xcb, it throws instead.
xcb_connection_t* Connection() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (!x11 || !x11->connection()) {
    throw GraphicsError("drawing on a host's window needs an X display, not Qt's " +
                        QGuiApplication::platformName().toStdString() + " platform");
  }
  return x11->connection();
}

std::string Hex(std::uint32_t id) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%x", id);
  return text;
}

bool IsRoot(xcb_connection_t* c, std::uint32_t window) {
  for (auto it = xcb_setup_roots_iterator(xcb_get_setup(c)); it.rem; xcb_screen_next(&it))
    if (it.data->root == window) return true;
  return false;
}

}  // namespace

HostWindow::HostWindow() {
  setSurfaceType(QSurface::OpenGLSurface);
  setFormat(SaverSurfaceFormat());
  setTitle(QStringLiteral("Lumivane Plus"));
}

HostWindow::~HostWindow() {
  // The stand-in would delete its QObject children, this window among them: let go first.
  destroy();
  // The member foreign_ is destroyed right after this body, so the parent link has to be cut by
  // now.
  setParent(nullptr);
}

std::unique_ptr<HostWindow> HostWindow::Inside(std::uint32_t host) {
  xcb_connection_t* c = Connection();
  // Resizes are watched before the size is asked, so none can fall in between.
  const auto attributes =
      Owned(xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, host), nullptr));
  if (!attributes) throw GraphicsError("the X server has no window " + Hex(host));
  // Setting an event mask replaces this connection's old one for the window, so the events already
  // selected on it are kept by or-ing them in.
  const std::uint32_t mask = attributes->your_event_mask | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
  xcb_change_window_attributes(c, host, XCB_CW_EVENT_MASK, &mask);
  const auto geometry = Owned(xcb_get_geometry_reply(c, xcb_get_geometry(c, host), nullptr));
  // The host may have destroyed its window since the attributes were read, so this second reply is
  // checked too.
  if (!geometry) throw GraphicsError("the X server has no window " + Hex(host));

  std::unique_ptr<HostWindow> window(new HostWindow);
  window->host_ = host;
  window->foreign_.reset(QWindow::fromWinId(host));
  window->setParent(window->foreign_.get());
  window->setFlags(Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus);
  window->setGeometry(QRect(QPoint(0, 0), window->LogicalSize(geometry->width, geometry->height)));
  window->create();
  window->inRoot_ = IsRoot(c, host);
  if (window->inRoot_) {
    // A window manager leaves override-redirect windows alone. It looks at the attribute when the
    // window is mapped, so it is set here, after create() has made the X window and before Show
    // maps it.
    const std::uint32_t overrideRedirect = 1;
    xcb_change_window_attributes(c, static_cast<xcb_window_t>(window->winId()),
                                 XCB_CW_OVERRIDE_REDIRECT, &overrideRedirect);
  }
  QCoreApplication::instance()->installNativeEventFilter(window.get());
  return window;
}

std::unique_ptr<HostWindow> HostWindow::InsideRoot() {
  xcb_connection_t* c = Connection();
  // The screen $DISPLAY names, as Qt's own connection took it.
  char* host = nullptr;
  int display = 0, screen = 0;
  if (!xcb_parse_display(nullptr, &host, &display, &screen)) screen = 0;
  std::free(host);
  auto it = xcb_setup_roots_iterator(xcb_get_setup(c));
  // Stops at the last screen when the number is too high: with two screens, number 5 gives the
  // second one.
  for (int i = 0; i < screen && it.rem > 1; ++i) xcb_screen_next(&it);
  return Inside(it.data->root);
}

std::unique_ptr<HostWindow> HostWindow::OfItsOwn(int width, int height) {
  std::unique_ptr<HostWindow> window(new HostWindow);
  window->resize(width, height);
  return window;
}

void HostWindow::Show() {
  show();
  if (inRoot_) {
    // Where the root's own picture shows: below every other window.
    const std::uint32_t below = XCB_STACK_MODE_BELOW;
    xcb_configure_window(Connection(), static_cast<xcb_window_t>(winId()),
                         XCB_CONFIG_WINDOW_STACK_MODE, &below);
  }
  ProcessEventsUntilExposed(*this, std::chrono::seconds(1));
}

QSize HostWindow::DevicePixelSize() const {
  const qreal ratio = devicePixelRatio();
  return QSize(static_cast<int>(std::lround(width() * ratio)),
               static_cast<int>(std::lround(height() * ratio)));
}

QSize HostWindow::LogicalSize(int devicePixelsWide, int devicePixelsHigh) const {
  // The X server counts in device pixels, Qt in logical ones: at a ratio of 1.5, a host 1920 wide
  // gives 1280 here, and DevicePixelSize turns that back into 1920.
  const qreal ratio = devicePixelRatio();
  return QSize(static_cast<int>(std::lround(devicePixelsWide / ratio)),
               static_cast<int>(std::lround(devicePixelsHigh / ratio)));
}

void HostWindow::resizeEvent(QResizeEvent*) {
  if (resized_) resized_(DevicePixelSize());
}

bool HostWindow::event(QEvent* event) {
  if (event->type() == QEvent::Close && gone_) gone_();
  return QWindow::event(event);
}

bool HostWindow::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  // A window of its own has no host to follow; its size and its closing come through Qt's events.
  if (host_ == 0 || eventType != "xcb_generic_event_t") return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  // The top bit only marks events another client sent with SendEvent; without it the event type is
  // left.
  switch (event->response_type & 0x7F) {
    case XCB_CONFIGURE_NOTIFY: {
      const auto* configure = reinterpret_cast<const xcb_configure_notify_event_t*>(event);
      // The filter sees the events of every window on the connection, so the host's are picked out
      // by id.
      if (configure->window == host_) resize(LogicalSize(configure->width, configure->height));
      break;
    }
    case XCB_DESTROY_NOTIFY:
      if (reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window == host_ && gone_)
        gone_();
      break;
    default:
      break;
  }
  return false;  // Qt sees every event as before
}

}  // namespace lv
