/*
 * Starts the pane on a scene that draws from the show's own random source; members initialise in
 * declaration order, so random_ and scene_ precede pane_.
 */
#include "wayland/output_show.h"

namespace lv {

OutputShow::OutputShow(WaylandConnection& connection, EglDisplay& egl, const WaylandOutput& output,
                       SurfaceRole role, const ArgbImage& title, std::uint64_t seed,
                       RenderOptions options, SceneChoices choices)
    : outputName_(output.GlobalName()),
      random_(seed),
      scene_(random_),
      pane_(connection, egl, output, role, title, scene_, options) {
  scene_.choices = choices;
}

}  // namespace lv
