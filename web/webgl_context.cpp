/*
 * Creates a WebGL 2 context on the canvas that a selector names, and holds its handle until
 * destruction.
 */
#include "web/webgl_context.h"

#include <emscripten/html5.h>
#include <emscripten/html5_webgl.h>

#include <utility>

#include "base/errors.h"

namespace lv {

WebGlContext::WebGlContext(std::string canvas) : canvas_(std::move(canvas)) {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  // An opaque canvas: the page behind it does not show through, whatever alpha is drawn.
  attributes.alpha = false;
  attributes.depth = false;
  attributes.stencil = false;
  attributes.antialias = false;
  // Without this the browser may clear the buffer once it has been shown, and a later frame could
  // not build on the picture.
  attributes.preserveDrawingBuffer = true;
  attributes.failIfMajorPerformanceCaveat = false;  // software WebGL (SwiftShader) will do
  handle_ = static_cast<int>(emscripten_webgl_create_context(canvas_.c_str(), &attributes));
  // A failed creation returns zero or a negative code, so only positive handles are kept.
  if (handle_ <= 0) throw GraphicsError("this browser gives the page no WebGL 2 context");
  MakeCurrent();
}

WebGlContext::~WebGlContext() { emscripten_webgl_destroy_context(handle_); }

void WebGlContext::MakeCurrent() {
  if (emscripten_webgl_get_current_context() == handle_) return;
  if (emscripten_webgl_make_context_current(handle_) != EMSCRIPTEN_RESULT_SUCCESS)
    throw GraphicsError("the page's WebGL context cannot be made current");
}

GlProc WebGlContext::ProcAddress(const char* name) {
  return reinterpret_cast<GlProc>(emscripten_webgl_get_proc_address(name));
}

PixelSize WebGlContext::WindowPixels() const {
  PixelSize size;
  // This is the canvas's drawing size in pixels, not its CSS size on the page.
  emscripten_get_canvas_element_size(canvas_.c_str(), &size.width, &size.height);
  return size;
}

}  // namespace lv
