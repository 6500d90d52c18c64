// Another output's copy of the lead output's picture (the monitor mode "mirror"): an output's
// surface with an EGL window surface of the lead's config and no context of its own, into
// which the lead's device copies each frame it shows (gl/mirror_target.h), the lead's context
// made current on it for the copy. Lives on the connection's thread.
#pragma once

#include <EGL/egl.h>
#include <wayland-egl.h>

#include "gl/mirror_target.h"
#include "wayland/output_surface.h"

namespace lv {

class MirroredOutput final : public OutputSurface, public MirrorTarget {
 public:
  // Waits for the first configure and makes the EGL surface; throws GraphicsError. `lead`:
  // the context the copies are drawn with.
  MirroredOutput(WaylandConnection& connection, EglDisplay& egl, const WaylandOutput& output,
                 SurfaceRole role, std::function<void()> endSaver);
  ~MirroredOutput() override;
  MirroredOutput(const MirroredOutput&) = delete;
  MirroredOutput& operator=(const MirroredOutput&) = delete;

  // The copies from now on drawn with the lead's context.
  void CopyWith(EglContext& lead) { lead_ = &lead; }

  PixelSize Pixels() const override { return OutputSurface::Pixels(); }
  bool TakesFrame() const override;
  void BindForCopy() override;
  void Present() override;

 private:
  void Resize(PixelSize pixels) override;

  wl_egl_window* window_ = nullptr;
  EGLSurface eglSurface_ = EGL_NO_SURFACE;
  EglContext* lead_ = nullptr;
  bool paced_ = false;  // the swap interval set to 0
};

}  // namespace lv
