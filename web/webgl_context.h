// The OpenGL device's context in the page: a WebGL 2 context (OpenGL ES 3.0, of which the
// device speaks the ES 2.0 subset) on the page's canvas, its functions resolved through
// emscripten's GL. The canvas is the window: the browser shows what was drawn once the page's
// callback returns, so a swap is nothing to do, and the drawing buffer is kept as it is
// between frames (preserveDrawingBuffer), which also lets a test read the canvas at any time.
#pragma once

#include <string>

#include "gl/gl_context.h"

namespace lv {

class WebGlContext final : public GlContext {
 public:
  // On the canvas of this CSS selector ("#show"); throws GraphicsError when the browser gives
  // no WebGL 2 context.
  explicit WebGlContext(std::string canvas);
  ~WebGlContext() override;
  WebGlContext(const WebGlContext&) = delete;
  WebGlContext& operator=(const WebGlContext&) = delete;

  void MakeCurrent() override;
  GlProc ProcAddress(const char* name) override;
  bool IsWindow() const override { return true; }
  unsigned DefaultFramebuffer() const override { return 0; }
  PixelSize WindowPixels() const override;
  int WindowChannelTop() const override { return 255; }
  bool Shows() const override { return true; }
  bool CanPresent() const override { return true; }
  void SwapBuffers() override {}
  bool MayKeepBackBuffer() override { return true; }

 private:
  std::string canvas_;
  int handle_ = 0;
};

}  // namespace lv
