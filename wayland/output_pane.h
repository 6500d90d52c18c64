// One output's surface with the EGL context, OpenGL device and renderer that draw a scene on
// it, as a monitor's pane is under Qt: BackBuffer at the surface's size in device pixels, the
// overlay scaled to the output's scale. The scene is someone else's: an output's own show
// (wayland/output_show.h) draws all of it, at the pane's size; a sky spanning several outputs
// (wayland/shared_output_show.h) gives each pane the part of its scene over the output, at the
// span's one scale (render/viewport_device.h). Lives on the connection's thread.
#pragma once

#include <memory>
#include <optional>

#include "gl/argb_image.h"
#include "gl/gl_device.h"
#include "render/renderer.h"
#include "render/viewport_device.h"
#include "sim/scene.h"
#include "wayland/connection.h"
#include "wayland/egl_context.h"
#include "wayland/saver_surface.h"
#include "wayland/span_layout.h"

namespace lv {

class OutputPane {
 public:
  // Makes the surface and waits for the compositor's first configure, then makes the device at
  // the configured size and loads the title picture into it. Without `part` the scene is
  // given the pane's size. Throws RuntimeError (GraphicsError mostly) when the pane cannot
  // start.
  OutputPane(WaylandConnection& connection, EglDisplay& egl, const WaylandOutput& output,
             SurfaceRole role, const ArgbImage& title, Scene& scene, RenderOptions options,
             std::optional<ScenePart> part = std::nullopt);
  OutputPane(const OutputPane&) = delete;
  OutputPane& operator=(const OutputPane&) = delete;

  Renderer& GetDisplay() { return *renderer_; }
  GlDevice& Device() { return *device_; }
  EglContext& Context() { return *context_; }
  SaverSurface& GetSurface() { return surface_; }

  // After a configure, or a change of the output's scale: at a new size BackBuffer anew (black,
  // as at set-up), and the scene's size with it when the scene is the pane's; the overlay
  // follows the scale. Whether the size changed.
  bool Follow(const WaylandOutput& output);

 private:
  SaverSurface surface_;
  Scene& scene_;
  const std::optional<ScenePart> part_;
  int scale_ = 1;
  EglContext* context_ = nullptr;  // the device's
  std::unique_ptr<GlDevice> device_;
  std::unique_ptr<ViewportDevice> partDevice_;
  std::unique_ptr<Renderer> renderer_;
};

}  // namespace lv
