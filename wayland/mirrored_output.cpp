/*
 * Shows the lead's finished frame on a second output by blitting between two window surfaces under
 * one context. The constructor sets up the surface, Follow keeps its size and scale in step with
 * the output, and CopyFrom runs once per lead frame. CopyFrom leaves the context bound to this
 * surface, so the lead has to make its own current again before it swaps.
 */
#include "wayland/mirrored_output.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>

#include "base/errors.h"
#include "render/fitted_copy.h"

namespace lv {

namespace {

struct CopyFunctions {
  PFNGLBLITFRAMEBUFFERPROC blit;
  decltype(&::glClear) clear;
  decltype(&::glClearColor) clearColor;
  decltype(&::glColorMask) colorMask;
};

const CopyFunctions& Functions() {
  // Looked up once, on the first copy, when a context is already current. The check below runs on
  // every call, so a missing function throws each time.
  static const CopyFunctions kFunctions{
      reinterpret_cast<PFNGLBLITFRAMEBUFFERPROC>(eglGetProcAddress("glBlitFramebuffer")),
      reinterpret_cast<decltype(&::glClear)>(eglGetProcAddress("glClear")),
      reinterpret_cast<decltype(&::glClearColor)>(eglGetProcAddress("glClearColor")),
      reinterpret_cast<decltype(&::glColorMask)>(eglGetProcAddress("glColorMask"))};
  if (!kFunctions.blit || !kFunctions.clear || !kFunctions.clearColor || !kFunctions.colorMask)
    throw GraphicsError("the OpenGL driver cannot copy between windows (no glBlitFramebuffer)");
  return kFunctions;
}

}  // namespace

MirroredOutput::MirroredOutput(WaylandConnection& connection, EglDisplay& egl,
                               const WaylandOutput& output, SurfaceRole role)
    : egl_(egl), surface_(connection, output.Proxy(), role) {
  surface_.AwaitFirstConfigure(connection);
  scale_ = output.Scale();
  pixels_ = surface_.TakeConfigureAt(output, scale_);
  window_ = wl_egl_window_create(surface_.WlSurface(), pixels_.width, pixels_.height);
  if (!window_) throw GraphicsError("no EGL window on the Wayland surface");
  eglSurface_ = eglCreatePlatformWindowSurface(egl.Handle(), egl.Config(), window_, nullptr);
  if (eglSurface_ == EGL_NO_SURFACE) {
    // A constructor that throws gets no destructor call, so the window is freed by hand.
    wl_egl_window_destroy(window_);
    throw GraphicsError("no EGL surface on the Wayland surface");
  }
}

MirroredOutput::~MirroredOutput() {
  // EGL puts off destroying a surface that is still current, and its window would then go first;
  // so it is released here.
  if (eglGetCurrentSurface(EGL_DRAW) == eglSurface_)
    eglMakeCurrent(egl_.Handle(), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  eglDestroySurface(egl_.Handle(), eglSurface_);
  wl_egl_window_destroy(window_);
}

void MirroredOutput::Follow(const WaylandOutput& output) {
  const std::optional<PixelSize> size = surface_.FollowTo(output, output.Scale(), pixels_, scale_);
  if (!size) return;
  // Kept even when the pixel size is unchanged, as the next call compares against it.
  scale_ = output.Scale();
  if (*size == pixels_) return;
  pixels_ = *size;
  wl_egl_window_resize(window_, size->width, size->height, 0, 0);
}

void MirroredOutput::CopyFrom(EGLSurface lead, EGLContext context, PixelSize leadPixels) {
  // A frame still pending means this copy is skipped, so a slow output never holds up the lead.
  if (surface_.FramePending() || surface_.Gone()) return;
  // Drawn on this surface, read from the lead's: the default framebuffer stands for both.
  if (!eglMakeCurrent(egl_.Handle(), eglSurface_, lead, context))
    throw GraphicsError("the mirror's surface cannot take the lead's context");
  // The interval belongs to the current draw surface, so it can be set only after the switch
  // above, and once is enough.
  if (!paced_) {
    eglSwapInterval(egl_.Handle(), 0);  // the frame callbacks pace it, as the lead's
    paced_ = true;
  }
  const CopyFunctions& gl = Functions();
  const FittedCopy fit =
      FitCopy(leadPixels.width, leadPixels.height, pixels_.width, pixels_.height);
  // A lead of 1920 x 1080 on 1280 x 1024 fits as 1280 x 720 at y = 152, leaving bars to clear. A
  // copy that fills the window overwrites everything and needs no clear.
  if (fit != FittedCopy{0, 0, pixels_.width, pixels_.height}) {
    // The device writes no alpha; the bars are opaque black.
    gl.colorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl.clearColor(0, 0, 0, 1);
    gl.clear(GL_COLOR_BUFFER_BIT);
    // The lead draws with this same context, so its alpha mask is put back.
    gl.colorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
  }
  const bool same = fit.width == leadPixels.width && fit.height == leadPixels.height;
  gl.blit(0, 0, leadPixels.width, leadPixels.height, fit.x, fit.y, fit.x + fit.width,
          fit.y + fit.height, GL_COLOR_BUFFER_BIT, same ? GL_NEAREST : GL_LINEAR);
  surface_.RequestFrame();
  if (!eglSwapBuffers(egl_.Handle(), eglSurface_))
    throw GraphicsError("the swap to the mirror's output failed");
}

}  // namespace lv
