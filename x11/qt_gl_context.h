// The OpenGL device's contexts under Qt: a QOpenGLContext on a shown window (the saver
// windows, the window inside a host's window) or on an off-screen surface (tests, benchmarks,
// tools), and a device on the latter (a window's device is its pane's, shows/pane.h). Needs a
// QGuiApplication; lives on the GUI thread.
#pragma once

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QSurfaceFormat>
#include <QWindow>
#include <memory>

#include "gl/gl_context.h"
#include "gl/gl_device.h"

namespace lv {

// The format the saver windows are created with: double buffered, no depth, swap interval 1.
QSurfaceFormat SaverSurfaceFormat();

class QtGlContext final : public GlContext {
 public:
  // On a shown window with an OpenGL surface; throws GraphicsError when there is no context.
  static std::unique_ptr<QtGlContext> OnWindow(QWindow& window);
  // Without a window.
  static std::unique_ptr<QtGlContext> Offscreen();

  void MakeCurrent() override;
  GlProc ProcAddress(const char* name) override;
  bool IsWindow() const override { return window_ != nullptr; }
  unsigned DefaultFramebuffer() const override;
  PixelSize WindowPixels() const override;
  int WindowChannelTop() const override;
  bool Shows() const override;
  bool CanPresent() const override { return true; }
  void SwapBuffers() override;
  // With GLX_MESA_copy_sub_buffer (Mesa's software rasteriser on GLX), on windows Qt made and
  // so hears the exposures of: each part is copied from the back buffer to the window. Each copy
  // waits for the X server (a round trip, measured at about 30 us of the saver's CPU and as much
  // of the server's), while the bytes it saves cost the server little: a few parts pay.
  int PartsToPresent() override;
  void PresentParts(const ScreenPart* parts, int count) override;
  bool MayKeepBackBuffer() override;

 private:
  // Notes the window's exposures: what the X server shows of it may be gone.
  class ExposureWatch : public QObject {
   public:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool exposed = true;
  };

  QWindow* window_ = nullptr;
  ExposureWatch exposure_;
  bool partsProbed_ = false;
  // GLX's, resolved through the context: no link to libGL here.
  void (*copySubBuffer_)(void* display, unsigned long drawable, int x, int y, int width,
                         int height) = nullptr;
  unsigned long (*currentDrawable_)() = nullptr;
  void* display_ = nullptr;
  PixelSize shownSize_;                           // of the window at the last whole frame sent
  std::unique_ptr<QOffscreenSurface> offscreen_;  // outlives the context
  QOpenGLContext context_;
};

// A device without a window; the screen image has BackBuffer's size.
std::unique_ptr<GlDevice> CreateOffscreenDevice(int width, int height);

}  // namespace lv
