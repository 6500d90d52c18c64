// The saver's shows, one on every monitor (qt/monitor_set.h says which), as Main sees them:
// - its roster: a monitor plugged in during the show gets a show of its own, one unplugged
//   takes its show and window away, one whose geometry or density changed gets BackBuffer
//   anew at its new size; all of it between two frames, and none of it ends the saver;
// - its saver window: every window above all others, every window hidden on the exit path;
// - the ending of a click or a close request on any window: every scene closed, the cursor
//   shown, the program ended with status 0.
// Lives on the GUI thread; screens changing during a frame only mark the set as changed.
#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <vector>

#include "qt/monitor_set.h"
#include "qt/monitor_show.h"
#include "qt/qt_cursor.h"
#include "qt/saver_window.h"
#include "qt/show_choices.h"
#include "sim/saver_main.h"
#include "sim/services.h"

namespace lv {

class SaverShows final : public ShowRoster, public SaverWindow, public SaverEnding {
 public:
  // `diagnostics` hears of a monitor plugged in during the show that gets no show; every
  // show draws with `options` and makes `choices`.
  SaverShows(QtCursorCounter& cursor, ProgramEnd& end, std::ostream& diagnostics,
             RenderOptions options = {}, ShowChoices choices = {});

  // A show on every monitor there is now, before Main runs; throws RuntimeError when one
  // cannot start.
  void CoverMonitors();

  void Update(Main& main) override;

  void MakeTopmost() override;
  void Hide() override;

  [[noreturn]] void EndSaver() override;

 private:
  void Rearrange(Main& main);
  void Start(QScreen& screen);
  bool Shows(const QScreen* screen) const;

  QtCursorCounter& cursor_;
  ProgramEnd& end_;
  std::ostream& diagnostics_;
  const RenderOptions options_;
  const ShowChoices choices_;
  MonitorSet monitors_;
  std::uint64_t nextSeed_;  // clock-seeded once; one seed after the other for each show
  std::vector<std::unique_ptr<MonitorShow>> shows_;
  std::vector<MonitorShow*> joining_;  // started, not yet handed to Main
};

}  // namespace lv
