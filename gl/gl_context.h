// What the OpenGL device draws on: a context and the surface it draws into, made by a window
// layer (x11/qt_gl_context.h: a Qt window, or no window at all; wayland/egl_context.h: a
// Wayland surface through EGL). The device makes no context of its own and reaches every
// OpenGL call through ProcAddress, so it draws the same on any of them. Every failing call
// throws GraphicsError.
#pragma once

namespace lv {

// A surface's size in device pixels.
struct PixelSize {
  int width = 0, height = 0;
  bool operator==(const PixelSize&) const = default;
};

// A part of a surface in device pixels from its top-left corner, right and bottom exclusive.
struct ScreenPart {
  int left = 0, top = 0, right = 0, bottom = 0;
};

using GlProc = void (*)();

class GlContext {
 public:
  virtual ~GlContext() = default;

  // Makes the context current on its surface; does nothing when it is already.
  virtual void MakeCurrent() = 0;
  // The OpenGL function of that name, or null when the driver has none; the context is current.
  virtual GlProc ProcAddress(const char* name) = 0;

  // Whether the surface is a window on screen (else the device keeps a screen image of its own).
  virtual bool IsWindow() const = 0;
  // The framebuffer of the window's back buffer.
  virtual unsigned DefaultFramebuffer() const = 0;
  // The window's size; where the copy to the screen goes.
  virtual PixelSize WindowPixels() const = 0;
  // The largest value of a colour channel of the window's back buffer; 0 when unknown.
  virtual int WindowChannelTop() const = 0;
  // Whether anything of the window is on screen: a window nothing of which shows (hidden,
  // minimised, on an output that is off) is not drawn on. Always true without a window.
  virtual bool Shows() const = 0;
  // Whether a swap now would reach the screen; when not, the frame is not shown.
  virtual bool CanPresent() const = 0;
  // Shows the back buffer on the window.
  virtual void SwapBuffers() = 0;
  // How many parts of the back buffer that changed the window is best sent at most, where it can
  // be sent those alone, keeping what it shows of the rest and the back buffer as it is
  // (PresentParts); 0 where it cannot (so by default), and the device swaps the whole frame.
  virtual int PartsToPresent() { return 0; }
  // Shows these parts of the back buffer on the window (the whole of it where the window may
  // have lost what it showed); none sends nothing. Asked only of a context that has parts.
  virtual void PresentParts(const ScreenPart* /*parts*/, int /*count*/) {}
  // Whether the driver may keep the back buffer as it is through a swap (the device then tries
  // one to see), so that BackBuffer can be the window's back buffer itself.
  virtual bool MayKeepBackBuffer() = 0;
};

}  // namespace lv
