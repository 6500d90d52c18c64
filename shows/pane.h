// One monitor's pane: its surface with the OpenGL device and the renderer that draw a scene on
// it, BackBuffer at the surface's size in device pixels, the overlay scaled to its scale. The
// scene is someone else's: a monitor's own show draws all of it, at the pane's size; a sky
// spanning several monitors gives each pane the part of its scene over the monitor, at the
// span's one scale (render/viewport_device.h). The one place a pane's device is made.
#pragma once

#include <memory>
#include <optional>

#include "gl/gl_device.h"
#include "render/renderer.h"
#include "render/viewport_device.h"
#include "shows/show_platform.h"
#include "shows/span_layout.h"
#include "sim/scene.h"

namespace lv {

class Pane {
 public:
  // Makes the surface, then the device at its size with the host's pictures loaded. Without
  // `part` the scene is given the pane's size. Throws RuntimeError (GraphicsError mostly).
  Pane(ShowPlatform& platform, const Monitor& monitor, Scene& scene, RenderOptions options,
       std::optional<ScenePart> part = std::nullopt);
  Pane(const Pane&) = delete;
  Pane& operator=(const Pane&) = delete;

  Renderer& GetDisplay() { return *renderer_; }
  GlDevice& Device() { return *device_; }
  ShowSurface& Surface() { return *surface_; }

  // After the window system changed the surface: BackBuffer anew (black) at a new size, and
  // the scene's size with it when the scene is the pane's; the overlay follows the scale.
  // Whether the size changed.
  bool Follow();

 private:
  std::unique_ptr<ShowSurface> surface_;
  Scene& scene_;
  const std::optional<ScenePart> part_;
  std::unique_ptr<GlDevice> device_;
  std::unique_ptr<ViewportDevice> partDevice_;
  std::unique_ptr<Renderer> renderer_;
};

}  // namespace lv
