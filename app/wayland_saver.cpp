#include "app/wayland_saver.h"

#include <QGuiApplication>
#include <exception>
#include <iostream>
#include <memory>

#include "app/show_clock.h"
#include "base/random.h"
#include "os/exit_process.h"
#include "os/local_wall_clock.h"
#include "qt/show_choices.h"
#include "qt/title_picture.h"
#include "sim/saver_main.h"
#include "wayland/connection.h"
#include "wayland/egl_context.h"
#include "wayland/seat_input.h"
#include "wayland/software_sizing.h"
#include "wayland/wayland_event_pump.h"

namespace lv {

bool RunsOnWayland(std::optional<std::string_view> waylandDisplay,
                   std::optional<std::string_view> waylandSocket,
                   std::optional<std::string_view> qtPlatform) {
  if (qtPlatform && qtPlatform->starts_with("xcb")) return false;
  return (waylandDisplay && !waylandDisplay->empty()) || (waylandSocket && !waylandSocket->empty());
}

void RunWaylandSaver(const SettingsStore& settings, RenderOptions options, SceneChoices choices,
                     std::optional<std::uint64_t> seed, ShowPlace place, char* programName) {
  // Everything here lives until the process ends from inside Main: nothing returns.
  ExitProcess end;
  const std::unique_ptr<WaylandConnection> connection = WaylandConnection::Connect();
  if (!connection) {
    std::cerr << "lumivane: cannot connect to the Wayland display (is WAYLAND_DISPLAY set?)\n";
    end.End(1);
  }
  SizeSoftwareRasterizer(*connection);  // before any OpenGL exists

  // Qt for the font and the title picture only: no display of its own, no OpenGL of its own.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("QT_QPA_OFFSCREEN_NO_GLX", "1");
  int qtArgc = 1;
  char* qtArgv[] = {programName, nullptr};
  const QGuiApplication qt(qtArgc, qtArgv);

  WaylandShows* ending = nullptr;
  // A lock screen's background takes no input: the lock screen does.
  SeatInput input(place.background ? nullptr : connection->Seat(), [&] { ending->EndSaver(); });
  std::unique_ptr<EglDisplay> egl;
  std::unique_ptr<WaylandShows> shows;
  try {
    egl = std::make_unique<EglDisplay>(connection->WlDisplay());
    shows = std::make_unique<WaylandShows>(*connection, *egl, place, LoadTitlePicture(), input, end,
                                           std::cerr, options, choices, seed.value_or(ClockSeed()));
    ending = shows.get();
    shows->CoverOutputs();
  } catch (const std::exception& error) {
    std::cerr << "lumivane: the saver cannot start: " << error.what() << '\n';
    end.End(1);
  }

  ShowClock clock(options.frameExact);
  WaylandEventPump events(*connection, end, std::cerr);
  Main main(*shows, SaverServices{clock.Get(), events, input, *shows, end, settings, std::cerr});
  LocalWallClock wall;
  if (FollowsTheWallClock(choices, options)) main.FollowWallClock(wall);
  main.Run();
}

}  // namespace lv
