// What a full-screen run may choose beyond the seven settings and the picture's options, all
// off by default: the choices every scene takes (the palette, a countdown) and how the shows
// use the monitors.
#pragma once

#include "render/monitor_modes.h"
#include "render/renderer.h"
#include "sim/scene_choices.h"

namespace lv {

struct ShowChoices {
  SceneChoices scene;
  MonitorMode monitors = MonitorMode::kEach;
};

// Whether a run needs the wall clock: for a countdown or a clock. Without either, none is read.
inline bool FollowsTheWallClock(const SceneChoices& scene, const RenderOptions& render) {
  return scene.countdown || render.showClock;
}

}  // namespace lv
