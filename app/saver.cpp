#include "app/saver.h"

#include <exception>
#include <iostream>

#include "app/show_clock.h"
#include "base/random.h"
#include "os/exit_process.h"
#include "os/local_wall_clock.h"
#include "shows/monitor_shows.h"
#include "sim/saver_main.h"
#include "x11/qt_cursor.h"
#include "x11/qt_event_pump.h"

namespace lv {

namespace {

// A click or a close request on any saver window ends every show.
struct EndOfShows final : SaverEnding {
  MonitorShows* shows = nullptr;
  [[noreturn]] void EndSaver() override { shows->EndSaver(); }
};

}  // namespace

void RunSaver(const SettingsStore& settings, FullScreenOptions options) {
  // Everything here lives until the process ends from inside Main: nothing returns.
  ExitProcess end;
  QtCursorCounter cursor;
  EndOfShows ending;
  X11ShowPlatform platform(ending, cursor, options.endsOn);
  MonitorShows shows(platform, cursor, end, std::cerr,
                     ShowsOptions{options.choices.monitors, options.render, options.choices.scene,
                                  options.seed.value_or(ClockSeed())});
  ending.shows = &shows;
  try {
    shows.CoverMonitors();
  } catch (const std::exception& error) {
    // Nothing has hidden the cursor yet; say what is missing and leave.
    shows.Hide();
    std::cerr << "lumivane: the saver cannot start: " << error.what() << '\n';
    end.End(1);
  }

  ShowClock clock(options.render.frameExact);
  QtEventPump events;
  Main main(shows, SaverServices{clock.Get(), events, cursor, shows, end, settings, std::cerr});
  LocalWallClock wall;
  if (FollowsTheWallClock(options.choices.scene, options.render)) main.FollowWallClock(wall);
  main.Run();
}

}  // namespace lv
