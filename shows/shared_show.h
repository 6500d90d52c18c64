// The show of the monitor modes in which the monitors share one scene (render/monitor_modes.h):
// - span: one sky across them all (shows/span_layout.h), each monitor's pane drawing the part
//   over it, so the projection is centred on the whole;
// - mirror: the scene at the lead monitor's size, drawn once on the lead's pane and copied to
//   every other monitor by the host; where the host cannot copy, every monitor's pane draws it;
// - primary: the scene on the lead's pane, every other monitor black.
// The lead is shows/monitor.h's LeadMonitor. Main draws the scene on GetDisplay(): the panes in
// turn, then the copies.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/random.h"
#include "render/display_group.h"
#include "render/monitor_modes.h"
#include "shows/chosen_scene.h"
#include "shows/pane.h"
#include "shows/show_platform.h"

namespace lv {

class SharedShow {
 public:
  // `covered`: the monitors to show on, at least one. Throws RuntimeError (GraphicsError
  // mostly) when the show cannot start.
  SharedShow(ShowPlatform& platform, MonitorMode mode, const std::vector<Monitor>& covered,
             std::uint64_t seed, RenderOptions options, SceneChoices choices);

  Scene& GetScene() { return chosen_.scene; }
  Display& GetDisplay() { return group_; }

  // Takes what the window system said of every surface; whether the show still fits: every
  // surface still shown, none of a span's panes resized. When not, the show is built anew.
  bool Follow();
  void MakeTopmost();
  void Hide();

 private:
  template <class Visit>
  void ForEachSurface(Visit visit);

  const MonitorMode mode_;
  ChosenScene chosen_;
  std::vector<std::unique_ptr<Pane>> panes_;  // the lead's first
  std::vector<std::unique_ptr<ShowSurface>> others_;
  std::unique_ptr<Display> copies_;  // goes before the surfaces it copies between
  DisplayGroup group_;
};

}  // namespace lv
