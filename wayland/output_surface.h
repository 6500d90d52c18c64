// One output's surface of the shows (shows/show_platform.h) on Wayland: a saver surface on the
// output (wayland/saver_surface.h) at the size the compositor configures, in device pixels at
// the output's scale (or at a span's one scale), with an EGL context on it for the device
// (wayland/egl_context.h). A close request on it ends the saver. Lives on the connection's
// thread.
#pragma once

#include <functional>
#include <optional>

#include "shows/show_platform.h"
#include "wayland/connection.h"
#include "wayland/egl_context.h"
#include "wayland/saver_surface.h"

namespace lv {

class OutputSurface : public ShowSurface {
 public:
  // Waits for the compositor's first configure; throws GraphicsError.
  OutputSurface(WaylandConnection& connection, EglDisplay& egl, const WaylandOutput& output,
                SurfaceRole role, std::optional<int> drawScale, std::function<void()> endSaver);

  PixelSize Pixels() const override { return pixels_; }
  int Scale() const override { return scale_; }
  std::unique_ptr<GlContext> MakeContext() override;
  bool Follow() override;
  bool Gone() const override;
  void MakeTopmost() override {}
  void Hide() override;
  // The context MakeContext made; null before.
  EglContext* Context() const { return context_; }

 protected:
  // The surface's buffer at its new size, from the next frame on.
  virtual void Resize(PixelSize pixels);
  SaverSurface& Saver() { return surface_; }
  const SaverSurface& Saver() const { return surface_; }
  EglDisplay& Egl() const { return egl_; }

 private:
  WaylandConnection& connection_;
  EglDisplay& egl_;
  SaverSurface surface_;
  const std::uint32_t output_;
  const std::optional<int> drawScale_;
  const std::function<void()> endSaver_;
  int scale_ = 1;
  PixelSize pixels_;
  EglContext* context_ = nullptr;  // the device's
};

}  // namespace lv
