// Another output's copy of the lead output's picture (the monitor mode "mirror"), drawn once:
// just before the lead's context shows a frame, the GPU (or Mesa's software rasteriser) copies
// the lead's back buffer into this surface's and shows it, scaled to fit and centred when the
// outputs' sizes differ, with black around it (render/fitted_copy.h). The scene is never drawn
// here, so a copy costs a blit and a swap. Its surface is an EGL window surface of the lead's
// config with no context of its own: the lead's is made current on it for the copy. Lives on the
// connection's thread.
#pragma once

#include <EGL/egl.h>
#include <wayland-egl.h>

#include "wayland/connection.h"
#include "wayland/egl_context.h"
#include "wayland/saver_surface.h"

namespace lv {

class MirroredOutput {
 public:
  // Waits for the first configure and makes the EGL surface; throws GraphicsError.
  MirroredOutput(WaylandConnection& connection, EglDisplay& egl, const WaylandOutput& output,
                 SurfaceRole role);
  ~MirroredOutput();
  MirroredOutput(const MirroredOutput&) = delete;
  MirroredOutput& operator=(const MirroredOutput&) = delete;

  SaverSurface& GetSurface() { return surface_; }

  // After a configure or a new scale: the copies from then on at the new size.
  void Follow(const WaylandOutput& output);

  // Copies the back buffer of `lead` (`leadPixels`, the device's state as at its swap) and
  // shows it; nothing while the compositor takes no frame of this output. Leaves `context`
  // current on this surface. Throws GraphicsError.
  void CopyFrom(EGLSurface lead, EGLContext context, PixelSize leadPixels);

 private:
  EglDisplay& egl_;
  SaverSurface surface_;
  int scale_ = 1;
  PixelSize pixels_;
  wl_egl_window* window_ = nullptr;
  EGLSurface eglSurface_ = EGL_NO_SURFACE;
  bool paced_ = false;  // the swap interval set to 0
};

}  // namespace lv
