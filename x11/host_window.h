// The flag mode's show inside a window another program made: the screen-saver host's (given by
// --window-id or $XSCREENSAVER_WINDOW), or the root window. The show draws in a child window of
// its own inside it, as big as that window and following it whenever the host resizes it.
//
// The child is made here with plain xcb, not by Qt: a window Qt makes carries the properties of
// a top-level window (WM_CLASS, WM_PROTOCOLS, _NET_WM_PID and more) and announces its state to
// the window manager with _NET_WM_STATE messages sent to the root window, which every host that
// watches the root receives (xsecurelock logs them). This child has no property at all, the
// host's visual, and no events but its exposure: it takes no input (pointer presses go on to the
// host's window, it never takes the focus), leaves the cursor to the host and never raises
// itself. Qt draws on it through a stand-in for a foreign window. Inside the root window it is
// kept out of the window manager's hands and put below every other window, where drawing on the
// root shows.
//
// Needs a QGuiApplication on xcb.
#pragma once

#include <QAbstractNativeEventFilter>
#include <cstdint>
#include <memory>

#include "x11/hack_window.h"

struct xcb_connection_t;

namespace lv {

class HostWindow final : public HackWindow, private QAbstractNativeEventFilter {
 public:
  // Inside the X window `host`. Throws GraphicsError when Qt has no X connection or the X
  // server knows no such window.
  static std::unique_ptr<HostWindow> Inside(std::uint32_t host);
  // Inside the root window of the display's default screen.
  static std::unique_ptr<HostWindow> InsideRoot();

  ~HostWindow() override;
  HostWindow(const HostWindow&) = delete;
  HostWindow& operator=(const HostWindow&) = delete;

  void Show() override;
  QWindow& Surface() override { return *surface_; }
  QSize DevicePixelSize() const override { return size_; }

 private:
  HostWindow(xcb_connection_t* c, std::uint32_t host, QSize size);
  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
  // The child and its stand-in at this size in device pixels.
  void Follow(QSize size);

  xcb_connection_t* c_;
  std::uint32_t host_;
  std::uint32_t child_ = 0;
  bool inRoot_;
  bool exposed_ = false;
  QSize size_;
  std::unique_ptr<QWindow> surface_;  // Qt's stand-in for the child
};

}  // namespace lv
