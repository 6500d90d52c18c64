/*
 * Runs the full-screen or background show straight on a Wayland connection. Input, EGL, the
 * platform and the roster of shows are set up in that order, then Main runs on the roster until
 * the process ends. Input and platform share one callback that ends the shows, and it reaches the
 * roster through a pointer filled in late. Failing to connect or to start ends the process with
 * status 1.
 */
#include "app/wayland_saver.h"

#include <exception>
#include <iostream>
#include <memory>
#include <string>

#include "app/show_clock.h"
#include "base/random.h"
#include "os/exit_process.h"
#include "os/local_wall_clock.h"
#include "shows/monitor_shows.h"
#include "sim/saver_main.h"
#include "wayland/connection.h"
#include "wayland/egl_context.h"
#include "wayland/seat_input.h"
#include "wayland/software_sizing.h"
#include "wayland/wayland_event_pump.h"
#include "wayland/wayland_show_platform.h"
#include "x11/show_choices.h"

namespace lv {

bool RunsOnWayland(std::optional<std::string_view> waylandDisplay,
                   std::optional<std::string_view> waylandSocket,
                   std::optional<std::string_view> qtPlatform) {
  // Only the start is compared: "xcb;wayland" means X11, while "wayland;xcb" leaves the choice to
  // the two variables below, where an empty value counts as unset.
  if (qtPlatform && qtPlatform->starts_with("xcb")) return false;
  return (waylandDisplay && !waylandDisplay->empty()) || (waylandSocket && !waylandSocket->empty());
}

void RunWaylandSaver(const SettingsStore& settings, RenderOptions options, SceneChoices choices,
                     std::optional<std::uint64_t> seed, ShowPlace place) {
  // Everything here lives until the process ends from inside Main: nothing returns.
  ExitProcess end;
  std::string whyNot;
  const std::unique_ptr<WaylandConnection> connection = WaylandConnection::Connect(whyNot);
  if (!connection) {
    std::cerr << "lumivane: cannot connect to " << whyNot << '\n';
    end.End(1);
  }
  SizeSoftwareRasterizer(*connection);  // before any OpenGL exists

  // Input and platform want the callback before the roster exists, so it captures this pointer by
  // reference; it must not be called while the pointer is null.
  MonitorShows* shows = nullptr;
  const auto endSaver = [&] { shows->EndSaver(); };
  // A lock screen's background takes no input: the lock screen does.
  SeatInput input(place.background ? nullptr : connection.get(), endSaver);
  std::unique_ptr<EglDisplay> egl;
  std::unique_ptr<WaylandShowPlatform> platform;
  std::unique_ptr<MonitorShows> roster;
  try {
    egl = std::make_unique<EglDisplay>(connection->WlDisplay());
    platform = std::make_unique<WaylandShowPlatform>(*connection, *egl, place, endSaver);
    roster = std::make_unique<MonitorShows>(
        *platform, input, end, std::cerr,
        ShowsOptions{place.monitors, options, choices, seed.value_or(ClockSeed())});
    // Set before CoverMonitors, so that a request to end during the covering finds the roster.
    shows = roster.get();
    shows->CoverMonitors();
  } catch (const std::exception& error) {
    std::cerr << "lumivane: the saver cannot start: " << error.what() << '\n';
    end.End(1);
  }

  ShowClock clock(options.frameExact);
  WaylandEventPump events(*connection, end, std::cerr);
  // The roster is both what Main shows and its window service; the input is its cursor service.
  Main main(*shows, SaverServices{clock.Get(), events, input, *shows, end, settings, std::cerr});
  LocalWallClock wall;
  if (FollowsTheWallClock(choices, options)) main.FollowWallClock(wall);
  main.Run();
}

}  // namespace lv
