// The saver's shows on every monitor a host reports, as Main sees them, one policy for every
// host:
// - its roster: in the monitor mode "each" every covered monitor (shows/monitor.h) has a show of
//   its own, the seeds one after the other; in the others one show the monitors share
//   (shows/shared_show.h), built anew at every change of the monitors and whenever a surface of
//   it goes or a span's pane changes size;
// - one rule for a show that fails: it ends (or never starts), a line goes to the diagnostics,
//   the others go on, and the monitor gets no show until the monitors next change; at every
//   change every covered monitor without a show is tried again. None of it ends the saver;
// - its saver window: every surface raised, every surface hidden on the exit path;
// - EndSaver, for the host's clicks, keys and close requests: the cursor shown, the program
//   ended with status 0.
// Lives on the thread Main runs on.
#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "interfaces/cursor.h"
#include "interfaces/program_end.h"
#include "interfaces/saver_window.h"
#include "render/monitor_modes.h"
#include "render/renderer.h"
#include "shows/chosen_scene.h"
#include "shows/pane.h"
#include "shows/shared_show.h"
#include "shows/show_platform.h"
#include "sim/show_roster.h"

namespace lv {

struct ShowsOptions {
  MonitorMode mode = MonitorMode::kEach;
  RenderOptions render;
  SceneChoices scene;
  std::uint64_t firstSeed = 0;  // the first show's; each further show the next number
};

class MonitorShows final : public ShowRoster, public SaverWindow {
 public:
  // `diagnostics` hears of every show that fails.
  MonitorShows(ShowPlatform& platform, CursorCounter& cursor, ProgramEnd& end,
               std::ostream& diagnostics, ShowsOptions options);

  // The shows on the monitors there are now, before Main runs; throws RuntimeError when none
  // starts.
  void CoverMonitors();

  void Update(ShowChanges& changes) override;
  void MakeTopmost() override;
  void Hide() override;
  [[noreturn]] void EndSaver();

 private:
  struct OwnShow {
    OwnShow(ShowPlatform& platform, const Monitor& on, std::uint64_t seed,
            const ShowsOptions& options);
    std::uint64_t monitor;
    std::string name;
    ChosenScene chosen;
    Pane pane;
  };

  void FollowOwnShows(ShowChanges& changes, bool monitorsChanged);
  void FollowSharedShow(ShowChanges& changes, bool monitorsChanged);
  void StartOwnShows(ShowChanges& changes, const std::vector<Monitor>& covered);
  void Share(ShowChanges& changes);
  bool Shows(std::uint64_t monitor) const;
  bool Failed(std::uint64_t monitor) const;

  ShowPlatform& platform_;
  CursorCounter& cursor_;
  ProgramEnd& end_;
  std::ostream& diagnostics_;
  const ShowsOptions options_;
  std::uint64_t nextSeed_;
  std::vector<std::unique_ptr<OwnShow>> own_;  // in the mode "each"
  std::vector<std::uint64_t> failed_;          // shows that ended since the last change: not again
  std::unique_ptr<SharedShow> shared_;         // in the other modes
  ShowChanges starting_;                       // started before Main ran
};

}  // namespace lv
