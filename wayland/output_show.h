// One output's show, as a monitor's show is under Qt: a scene of its own with its own random
// source, drawn whole on the output's pane (wayland/output_pane.h). The shows
// (wayland/wayland_shows.h) make one per output in the monitor mode "each" and hand its scene
// and display to Main. Lives on the connection's thread.
#pragma once

#include <cstdint>

#include "base/random.h"
#include "gl/argb_image.h"
#include "render/renderer.h"
#include "sim/scene.h"
#include "sim/scene_choices.h"
#include "wayland/connection.h"
#include "wayland/egl_context.h"
#include "wayland/output_pane.h"

namespace lv {

class OutputShow {
 public:
  // Seeds the random source and starts the pane. Throws RuntimeError (GraphicsError mostly)
  // when the show cannot start.
  OutputShow(WaylandConnection& connection, EglDisplay& egl, const WaylandOutput& output,
             SurfaceRole role, const ArgbImage& title, std::uint64_t seed, RenderOptions options,
             SceneChoices choices);

  std::uint32_t OutputName() const { return outputName_; }
  Scene& GetScene() { return scene_; }
  Renderer& GetDisplay() { return pane_.GetDisplay(); }
  SaverSurface& GetSurface() { return pane_.GetSurface(); }

  // After a configure or a new scale (OutputPane::Follow).
  void Follow(const WaylandOutput& output) { pane_.Follow(output); }

 private:
  std::uint32_t outputName_;
  SeededRandom random_;
  Scene scene_;
  OutputPane pane_;
};

}  // namespace lv
