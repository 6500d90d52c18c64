// The saver's shows on Wayland, one on every output it covers, or one the outputs share (the
// monitor modes span, mirror and primary: wayland/shared_output_show.h), as Main sees them:
// - its roster: an output the compositor announces during the show gets a show of its own
//   from the next frame on, one withdrawn (or whose surface the compositor closes) takes its
//   show away, a new size or scale gives BackBuffer anew; in the shared modes any such change
//   builds the shared show anew over the outputs there are then; none of it ends the saver;
// - its saver window: nothing to raise (the layers keep the order), every surface unmapped
//   on the exit path;
// - the end of the show from a click, a key or a close request: the cursor shown, the
//   program ended with status 0.
// The shows go on the layer shell's overlay or background layer where the compositor offers
// one, else into a full-screen xdg-shell window per output (a lock screen's nested compositor,
// say, that runs its background as a window).
// Lives on the connection's thread.
#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "gl/argb_image.h"
#include "interfaces/cursor.h"
#include "interfaces/program_end.h"
#include "interfaces/saver_window.h"
#include "interfaces/show_roster.h"
#include "render/monitor_modes.h"
#include "render/renderer.h"
#include "sim/saver_main.h"
#include "sim/scene_choices.h"
#include "wayland/connection.h"
#include "wayland/egl_context.h"
#include "wayland/output_show.h"
#include "wayland/shared_output_show.h"

namespace lv {

// Where the shows go.
struct ShowPlace {
  bool background = false;  // the background layer (a lock screen's), else above everything
  std::string onlyOutput;   // the one output of that name; every output when empty
  MonitorMode monitors = MonitorMode::kEach;  // how the shows use every output
};

class WaylandShows final : public ShowRoster, public SaverWindow {
 public:
  // `diagnostics` hears of an output that gets no show; every show draws with `options`, its scene
  // takes `choices`, and the title picture `title`; the first output's show has the seed
  // `firstSeed`, the next output's the seed after it, and so on.
  WaylandShows(WaylandConnection& connection, EglDisplay& egl, ShowPlace place, ArgbImage title,
               CursorCounter& cursor, ProgramEnd& end, std::ostream& diagnostics,
               RenderOptions options, SceneChoices choices, std::uint64_t firstSeed);

  // A show on every output there is now, before Main runs; throws RuntimeError when no show
  // starts.
  void CoverOutputs();

  void Update(Main& main) override;

  void MakeTopmost() override {}
  void Hide() override;

  [[noreturn]] void EndSaver();

 private:
  // The shared show anew over the ready outputs, its old one taken from `main` (when given)
  // and the new one handed to it; throws RuntimeError when it cannot start.
  void Share(Main* main);
  void FollowSharedShow(Main& main);
  bool Wanted(const WaylandOutput& output) const;
  bool Shows(std::uint32_t outputName) const;
  void Start(const WaylandOutput& output);

  WaylandConnection& connection_;
  EglDisplay& egl_;
  const ShowPlace place_;
  SurfaceRole role_;
  const ArgbImage title_;
  CursorCounter& cursor_;
  ProgramEnd& end_;
  std::ostream& diagnostics_;
  const RenderOptions options_;
  const SceneChoices choices_;
  std::uint64_t nextSeed_;  // one seed after the other for each show
  std::vector<std::unique_ptr<OutputShow>> shows_;
  std::vector<OutputShow*> joining_;           // started, not yet handed to Main
  std::vector<std::uint32_t> finished_;        // outputs whose show failed or ended: not again
  std::unique_ptr<SharedOutputShow> shared_;   // in the modes other than each
  std::vector<CoveredOutput> sharedFailedOn_;  // the outputs a shared show last failed on
  bool joiningShared_ = false;                 // started, not yet handed to Main
};

}  // namespace lv
