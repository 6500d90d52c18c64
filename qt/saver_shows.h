// The saver's shows, one on every monitor (qt/monitor_set.h says which), or one the monitors
// share in the other monitor modes (qt/shared_show.h), as Main sees them:
// - its roster: a monitor plugged in during the show gets a show of its own, one unplugged
//   takes its show and window away, one whose geometry or density changed gets BackBuffer
//   anew at its new size (a shared show is built anew); all of it between two frames, and none
//   of it ends the saver;
// - its saver window: every window above all others, every window hidden on the exit path;
// - the ending of a click or a close request on any window: every scene closed, the cursor
//   shown, the program ended with status 0.
// Lives on the GUI thread; screens changing during a frame only mark the set as changed.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

#include "interfaces/program_end.h"
#include "interfaces/saver_window.h"
#include "interfaces/show_roster.h"
#include "qt/full_screen_window.h"
#include "qt/monitor_set.h"
#include "qt/monitor_show.h"
#include "qt/qt_cursor.h"
#include "qt/shared_show.h"
#include "qt/show_choices.h"
#include "sim/saver_main.h"

namespace lv {

// What the start asks of every show: the picture's options, the seed of the first monitor's
// sky (each further monitor gets the next number; without one the clock gives the first),
// what ends the saver, and the choices beyond the settings.
struct FullScreenOptions {
  RenderOptions render;
  std::optional<std::uint64_t> seed = std::nullopt;
  EndsOn endsOn = EndsOn::kClick;
  ShowChoices choices = {};
};

class SaverShows final : public ShowRoster, public SaverWindow, public SaverEnding {
 public:
  // `diagnostics` hears of a monitor plugged in during the show that gets no show.
  SaverShows(QtCursorCounter& cursor, ProgramEnd& end, std::ostream& diagnostics,
             FullScreenOptions options = {});

  // A show on every monitor there is now, before Main runs; throws RuntimeError when one
  // cannot start.
  void CoverMonitors();

  void Update(Main& main) override;

  void MakeTopmost() override;
  void Hide() override;

  [[noreturn]] void EndSaver() override;

 private:
  void Rearrange(Main& main);
  // The shared show of the other monitor modes, anew over the covered monitors.
  void Share(Main* main, const QList<QPointer<QScreen>>& covered);
  void Start(QScreen& screen);
  bool Shows(const QScreen* screen) const;

  QtCursorCounter& cursor_;
  ProgramEnd& end_;
  std::ostream& diagnostics_;
  const FullScreenOptions options_;
  MonitorSet monitors_;
  std::uint64_t nextSeed_;  // the first show's seed, then one after the other for each show
  std::vector<std::unique_ptr<MonitorShow>> shows_;
  std::vector<MonitorShow*> joining_;   // started, not yet handed to Main
  std::unique_ptr<SharedShow> shared_;  // in the modes other than each
  bool sharedJoining_ = false;          // started, not yet handed to Main
};

}  // namespace lv
