#include "x11/host_window.h"

#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/errors.h"
#include "x11/qt_gl_context.h"

namespace lv {

namespace {

template <typename Reply>
using XcbReply = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply>
XcbReply<Reply> Owned(Reply* reply) {
  return XcbReply<Reply>(reply, &std::free);
}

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

std::unique_ptr<HostWindow> HostWindow::Inside(std::uint32_t host) {
  xcb_connection_t* c = Connection();
  // Resizes are watched before the size is asked, so none can fall in between.
  const auto attributes =
      Owned(xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, host), nullptr));
  if (!attributes) throw GraphicsError("the X server has no window " + Hex(host));
  const std::uint32_t mask = attributes->your_event_mask | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
  xcb_change_window_attributes(c, host, XCB_CW_EVENT_MASK, &mask);
  const auto geometry = Owned(xcb_get_geometry_reply(c, xcb_get_geometry(c, host), nullptr));
  if (!geometry) throw GraphicsError("the X server has no window " + Hex(host));
  return std::unique_ptr<HostWindow>(
      new HostWindow(c, host, QSize(geometry->width, geometry->height)));
}

std::unique_ptr<HostWindow> HostWindow::InsideRoot() {
  xcb_connection_t* c = Connection();
  // The screen $DISPLAY names, as Qt's own connection took it.
  char* host = nullptr;
  int display = 0, screen = 0;
  if (!xcb_parse_display(nullptr, &host, &display, &screen)) screen = 0;
  std::free(host);
  auto it = xcb_setup_roots_iterator(xcb_get_setup(c));
  for (int i = 0; i < screen && it.rem > 1; ++i) xcb_screen_next(&it);
  return Inside(it.data->root);
}

HostWindow::HostWindow(xcb_connection_t* c, std::uint32_t host, QSize size)
    : c_(c), host_(host), inRoot_(IsRoot(c, host)), size_(size) {
  child_ = xcb_generate_id(c_);
  // In the order of their bits: no background (the device paints every pixel), override-
  // redirect inside the root, and the one event the child wants.
  const std::uint32_t values[] = {XCB_BACK_PIXMAP_NONE, inRoot_ ? 1u : 0u, XCB_EVENT_MASK_EXPOSURE};
  xcb_create_window(c_, XCB_COPY_FROM_PARENT, child_, host_, 0, 0,
                    static_cast<std::uint16_t>(size.width()),
                    static_cast<std::uint16_t>(size.height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                    XCB_COPY_FROM_PARENT,
                    XCB_CW_BACK_PIXMAP | XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK, values);
  surface_.reset(QWindow::fromWinId(child_));
  surface_->setSurfaceType(QSurface::OpenGLSurface);
  surface_->setFormat(SaverSurfaceFormat());
  Follow(size);
  QCoreApplication::instance()->installNativeEventFilter(this);
}

HostWindow::~HostWindow() {
  QCoreApplication::instance()->removeNativeEventFilter(this);
  surface_.reset();  // a stand-in never destroys the window it stands for
  xcb_destroy_window(c_, child_);
  xcb_flush(c_);
}

void HostWindow::Follow(QSize size) {
  size_ = size;
  // Through the stand-in, so that Qt knows the child's size; the ratio is 1 unless the user
  // asked Qt to scale. Qt then gives the child the size hints of a top-level window, which a
  // child has no use for.
  const qreal ratio = surface_->devicePixelRatio();
  surface_->resize(static_cast<int>(std::lround(size.width() / ratio)),
                   static_cast<int>(std::lround(size.height() / ratio)));
  xcb_delete_property(c_, child_, XCB_ATOM_WM_NORMAL_HINTS);
  xcb_flush(c_);
}

void HostWindow::Show() {
  xcb_map_window(c_, child_);
  if (inRoot_) {
    // Where the root's own picture shows: below every other window.
    const std::uint32_t below = XCB_STACK_MODE_BELOW;
    xcb_configure_window(c_, child_, XCB_CONFIG_WINDOW_STACK_MODE, &below);
  }
  xcb_flush(c_);
  QElapsedTimer waited;
  waited.start();
  while (!exposed_ && waited.elapsed() < 1000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

bool HostWindow::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (eventType != "xcb_generic_event_t") return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  switch (event->response_type & 0x7F) {
    case XCB_EXPOSE:
      if (reinterpret_cast<const xcb_expose_event_t*>(event)->window == child_) exposed_ = true;
      break;
    case XCB_CONFIGURE_NOTIFY: {
      const auto* configure = reinterpret_cast<const xcb_configure_notify_event_t*>(event);
      const QSize size(configure->width, configure->height);
      if (configure->window == host_ && size != size_) {
        Follow(size);
        Resized();
      }
      break;
    }
    case XCB_DESTROY_NOTIFY:
      if (reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window == host_) Gone();
      break;
    default:
      break;
  }
  return false;  // Qt sees every event as before
}

}  // namespace lv
