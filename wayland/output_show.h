// One output's show, as a monitor's show is under Qt: the output's surface, an EGL context and
// OpenGL device of its own with BackBuffer at the surface's size in device pixels, a scene of
// its own with its own random source, and the renderer that draws the scene on the device with
// the overlay scaled to the output's scale. The shows (wayland/wayland_shows.h) make one per
// output and hand its scene and display to Main. Lives on the connection's thread.
#pragma once

#include <QImage>
#include <cstdint>
#include <memory>

#include "base/random.h"
#include "gl/gl_device.h"
#include "render/renderer.h"
#include "sim/scene.h"
#include "sim/scene_choices.h"
#include "wayland/connection.h"
#include "wayland/egl_context.h"
#include "wayland/saver_surface.h"

namespace lv {

class OutputShow {
 public:
  // Makes the surface and waits for the compositor's first configure, then seeds the random
  // source, makes the device at the configured size and loads the title picture into it.
  // Throws RuntimeError (GraphicsError mostly) when the show cannot start.
  OutputShow(WaylandConnection& connection, EglDisplay& egl, const WaylandOutput& output,
             SurfaceRole role, const QImage& title, std::uint64_t seed, RenderOptions options,
             SceneChoices choices);
  OutputShow(const OutputShow&) = delete;
  OutputShow& operator=(const OutputShow&) = delete;

  std::uint32_t OutputName() const { return outputName_; }
  Scene& GetScene() { return scene_; }
  Renderer& GetDisplay() { return *renderer_; }
  GlDevice& Device() { return *device_; }
  SaverSurface& GetSurface() { return surface_; }

  // After a configure, or a change of the output's scale: at a new size BackBuffer anew (black,
  // as at set-up) with the scene's screenWidth and screenHeight; the overlay follows the
  // scale. Nothing changes when nothing did.
  void Follow(const WaylandOutput& output);

 private:
  PixelSize PixelsAt(const WaylandOutput& output, PixelSize logical);

  std::uint32_t outputName_;
  SaverSurface surface_;
  int scale_ = 1;
  SeededRandom random_;
  Scene scene_;
  EglContext* context_ = nullptr;  // the device's
  std::unique_ptr<GlDevice> device_;
  std::unique_ptr<Renderer> renderer_;
};

}  // namespace lv
