// The window of the flag mode's show: an OpenGL child window inside a window another program
// made (the screen-saver host's, given by --window-id or $XSCREENSAVER_WINDOW, or the root
// window), as big as that window and following it whenever the host resizes it; or, with
// --window, a top-level window of its own.
//
// Inside a host's window it behaves as a screen-saver hack must: it maps no top-level window,
// takes no input (pointer events pass through it to the host's window, and it never takes the
// focus), leaves the cursor to the host and never raises itself. The host's size is asked of
// the X server: Qt's stand-in for a foreign window reports 0 x 0. Inside the root window it is
// the one exception to "no top-level window": a child of the root, kept out of the window
// manager's hands and put below every other window, where drawing on the root shows.
//
// Needs a QGuiApplication on xcb for a host's window. Lives on the GUI thread; its callbacks
// run from inside event processing (Main's wait).
#pragma once

#include <QAbstractNativeEventFilter>
#include <QSize>
#include <QWindow>
#include <cstdint>
#include <functional>
#include <memory>

namespace lv {

class HostWindow final : public QWindow, private QAbstractNativeEventFilter {
 public:
  // Inside the X window `host`. Throws GraphicsError when Qt has no X connection or the X
  // server knows no such window.
  static std::unique_ptr<HostWindow> Inside(std::uint32_t host);
  // Inside the root window of the display's default screen.
  static std::unique_ptr<HostWindow> InsideRoot();
  // A top-level window of its own, width x height (logical pixels), titled "Lumivane Plus".
  static std::unique_ptr<HostWindow> OfItsOwn(int width, int height);

  ~HostWindow() override;

  // Shows it, then processes events until it is on screen or a second has passed: a host may
  // start the hack before it maps its window.
  void Show();
  // The size the show draws at, in device pixels.
  QSize DevicePixelSize() const;

  // Each time the size changed, with the new DevicePixelSize.
  void OnResize(std::function<void(QSize)> resized) { resized_ = std::move(resized); }
  // When the window is gone: the host destroyed its window, or the own window was closed.
  void OnGone(std::function<void()> gone) { gone_ = std::move(gone); }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool event(QEvent* event) override;

 private:
  HostWindow();
  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
  QSize LogicalSize(int devicePixelsWide, int devicePixelsHigh) const;

  std::uint32_t host_ = 0;            // the host's X window; 0 for a window of its own
  bool inRoot_ = false;               // the host's window is a root window
  std::unique_ptr<QWindow> foreign_;  // Qt's stand-in for the host's window, our parent
  std::function<void(QSize)> resized_;
  std::function<void()> gone_;
};

}  // namespace lv
