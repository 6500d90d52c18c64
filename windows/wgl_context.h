// The OpenGL device's context on a Win32 window: WGL on the window's device context, a
// double-buffered RGBA pixel format, the OpenGL functions from the driver (wglGetProcAddress)
// or, for the OpenGL 1.1 ones, from opengl32.dll. Where the driver offers less than OpenGL 2.0
// (the platform's own GL 1.1 of a virtual machine without a driver) making it throws
// GraphicsError, and the saver shows black instead. Lives on the window's thread.
#pragma once

#include <string>

#include "gl/gl_context.h"
#include "windows/win32.h"

namespace lv {

class WglContext final : public GlContext {
 public:
  // On `window` (which must outlive it); throws GraphicsError.
  explicit WglContext(HWND window);
  ~WglContext() override;
  WglContext(const WglContext&) = delete;
  WglContext& operator=(const WglContext&) = delete;

  void MakeCurrent() override;
  GlProc ProcAddress(const char* name) override;
  bool IsWindow() const override { return true; }
  unsigned DefaultFramebuffer() const override { return 0; }
  PixelSize WindowPixels() const override;
  int WindowChannelTop() const override { return 255; }
  bool Shows() const override;
  bool CanPresent() const override { return true; }
  void SwapBuffers() override;
  bool MayKeepBackBuffer() override { return true; }

 private:
  HWND window_;
  HDC dc_;
  HGLRC context_ = nullptr;
  HMODULE opengl32_;
};

// Why this machine cannot draw the show (no OpenGL 2.0), in one sentence, or empty when it
// can: tried on a hidden window of its own.
std::string WhyNoOpenGl();

}  // namespace lv
