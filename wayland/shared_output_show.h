// The show of the monitor modes in which the outputs share one scene (render/monitor_modes.h),
// as the shared show is under Qt:
// - span: one sky across them all, the scene at the size of the outputs' bounding box in the
//   compositor's layout (wayland/span_layout.h), so the projection is centred on the whole,
//   each output's pane drawing the part over it;
// - mirror: the scene at the lead output's size, drawn once on the lead's pane; the lead's
//   context copies each frame to every other output (wayland/mirrored_output.h);
// - primary: the scene on the lead's pane, every other output black (wayland/black_surface.h).
// Wayland has no primary output: the lead is the first output the compositor announced of
// those covered (sway's first in its output order). An output that comes, goes or changes
// makes the shows build the whole show anew. Lives on the connection's thread.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/random.h"
#include "gl/argb_image.h"
#include "render/display_group.h"
#include "render/monitor_modes.h"
#include "render/renderer.h"
#include "sim/scene.h"
#include "sim/scene_choices.h"
#include "wayland/black_surface.h"
#include "wayland/connection.h"
#include "wayland/egl_context.h"
#include "wayland/mirrored_output.h"
#include "wayland/output_pane.h"

namespace lv {

// An output as a shared show covers it: which one, and how often its values had changed.
struct CoveredOutput {
  std::uint32_t output;
  unsigned changes;
  bool operator==(const CoveredOutput&) const = default;
};

// The connection's ready outputs, in the order announced.
std::vector<const WaylandOutput*> ReadyOutputs(const WaylandConnection& connection);
std::vector<CoveredOutput> Covering(const std::vector<const WaylandOutput*>& outputs);
// Whether the connection's ready outputs are still `covered`, none changed; allocates nothing.
bool StillCovers(const WaylandConnection& connection, const std::vector<CoveredOutput>& covered);

class SharedOutputShow {
 public:
  // `outputs`: the outputs to show on, Ready, at least one, the lead first. Throws
  // RuntimeError (GraphicsError mostly) when the show cannot start.
  SharedOutputShow(MonitorMode mode, WaylandConnection& connection, EglDisplay& egl,
                   const std::vector<const WaylandOutput*>& outputs, SurfaceRole role,
                   const ArgbImage& title, std::uint64_t seed, RenderOptions options,
                   SceneChoices choices);
  ~SharedOutputShow();
  SharedOutputShow(const SharedOutputShow&) = delete;
  SharedOutputShow& operator=(const SharedOutputShow&) = delete;

  Scene& GetScene() { return scene_; }
  Display& GetDisplay() { return group_; }

  // Whether the show still fits the connection's outputs: StillCovers, every surface still shown,
  // and none of a span's panes resized; the configures since are taken. When it does not, the shows
  // build the show anew. Allocates nothing.
  bool Fits(const WaylandConnection& connection);
  // Whether the compositor asks a window of it to close.
  bool CloseRequested();
  void Hide();

 private:
  void Span(WaylandConnection& connection, EglDisplay& egl,
            const std::vector<const WaylandOutput*>& outputs, SurfaceRole role,
            const ArgbImage& title, RenderOptions options);
  template <class Visit>
  void ForEachSurface(Visit visit);

  const MonitorMode mode_;
  const std::vector<CoveredOutput> covered_;
  SeededRandom random_;
  Scene scene_;
  std::vector<std::unique_ptr<OutputPane>> panes_;  // in the order of the outputs, the lead first
  std::vector<std::unique_ptr<MirroredOutput>> mirrors_;  // the others', in their order
  std::vector<std::unique_ptr<BlackSurface>> covers_;     // the others', in their order
  DisplayGroup group_;
};

}  // namespace lv
