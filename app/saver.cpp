#include "app/saver.h"

#include <exception>
#include <iostream>

#include "app/show_clock.h"
#include "os/exit_process.h"
#include "os/local_wall_clock.h"
#include "qt/qt_cursor.h"
#include "qt/qt_event_pump.h"
#include "sim/saver_main.h"

namespace lv {

void RunSaver(const SettingsStore& settings, FullScreenOptions options) {
  // Everything here lives until the process ends from inside Main: nothing returns.
  ExitProcess end;
  QtCursorCounter cursor;
  SaverShows shows(cursor, end, std::cerr, options);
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
