/*
 * Gives the output's Wayland surface an EGL window surface that borrows the lead's context for
 * each copy. CopyWith must have named the lead before BindForCopy runs, and Present follows the
 * copy. TakesFrame holds frames back while an earlier one is pending.
 */
#include "wayland/mirrored_output.h"

#include "base/errors.h"

namespace lv {

MirroredOutput::MirroredOutput(WaylandConnection& connection, EglDisplay& egl,
                               const WaylandOutput& output, SurfaceRole role,
                               std::function<void()> endSaver)
    : OutputSurface(connection, egl, output, role, std::nullopt, std::move(endSaver)) {
  window_ = wl_egl_window_create(Saver().WlSurface(), Pixels().width, Pixels().height);
  if (!window_) throw GraphicsError("no EGL window on the Wayland surface");
  eglSurface_ = eglCreatePlatformWindowSurface(egl.Handle(), egl.Config(), window_, nullptr);
  if (eglSurface_ == EGL_NO_SURFACE) {
    wl_egl_window_destroy(window_);
    throw GraphicsError("no EGL surface on the Wayland surface");
  }
}

MirroredOutput::~MirroredOutput() {
  // EGL keeps a destroyed surface alive while it is current, so it is unbound first, and the
  // window goes last because the surface draws into it.
  if (eglGetCurrentSurface(EGL_DRAW) == eglSurface_)
    eglMakeCurrent(Egl().Handle(), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  eglDestroySurface(Egl().Handle(), eglSurface_);
  wl_egl_window_destroy(window_);
}

void MirroredOutput::Resize(PixelSize pixels) {
  OutputSurface::Resize(pixels);
  wl_egl_window_resize(window_, pixels.width, pixels.height, 0, 0);
}

bool MirroredOutput::TakesFrame() const {
  return lead_ && !Saver().FramePending() && !Saver().Gone();
}

void MirroredOutput::BindForCopy() {
  if (!eglMakeCurrent(Egl().Handle(), eglSurface_, lead_->Surface(), lead_->Handle()))
    throw GraphicsError("the mirror's surface cannot take the lead's context");
  // The interval applies to the draw surface now current, so it is set after eglMakeCurrent, once.
  if (!paced_) {
    eglSwapInterval(Egl().Handle(), 0);  // the frame callbacks pace it, as the lead's
    paced_ = true;
  }
}

void MirroredOutput::Present() {
  // The swap commits the surface, and a frame callback must be requested before the commit it
  // belongs to.
  Saver().RequestFrame();
  if (!eglSwapBuffers(Egl().Handle(), eglSurface_))
    throw GraphicsError("the swap to the mirror's output failed");
}

}  // namespace lv
