#include "app/wayland_saver.h"

#include <exception>
#include <iostream>
#include <memory>

#include "app/show_clock.h"
#include "base/random.h"
#include "gl/title_picture.h"
#include "os/exit_process.h"
#include "os/local_wall_clock.h"
#include "qt/show_choices.h"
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
                     std::optional<std::uint64_t> seed, ShowPlace place) {
  // Everything here lives until the process ends from inside Main: nothing returns.
  ExitProcess end;
  const std::unique_ptr<WaylandConnection> connection = WaylandConnection::Connect();
  if (!connection) {
    std::cerr << "lumivane: cannot connect to the Wayland display (is WAYLAND_DISPLAY set?)\n";
    end.End(1);
  }
  SizeSoftwareRasterizer(*connection);  // before any OpenGL exists

  WaylandShows* ending = nullptr;
  // A lock screen's background takes no input: the lock screen does.
  SeatInput input(place.background ? nullptr : connection->Seat(), [&] { ending->EndSaver(); });
  std::unique_ptr<EglDisplay> egl;
  std::unique_ptr<WaylandShows> shows;
  try {
    egl = std::make_unique<EglDisplay>(connection->WlDisplay());
    shows = std::make_unique<WaylandShows>(*connection, *egl, place, TitlePicture(), input, end,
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
