/*
 * Puts one scene on one window: OpenWindow picks the window, HackShowPlatform is built on it, the
 * Pane on the platform, and Main runs on the pane's display. Each step needs the one before, so
 * the order is fixed. A standard exception while opening ends the process with status 1; after
 * that, the window's two callbacks either refit the pane or end the process.
 */
#include "app/hack.h"

#include <exception>
#include <iostream>
#include <memory>

#include "app/flag_table.h"
#include "app/show_clock.h"
#include "base/errors.h"
#include "base/random.h"
#include "os/exit_process.h"
#include "os/local_wall_clock.h"
#include "shows/chosen_scene.h"
#include "shows/pane.h"
#include "sim/saver_main.h"
#include "sim/windowless_services.h"
#include "x11/hack_show_platform.h"
#include "x11/host_window.h"
#include "x11/own_window.h"
#include "x11/qt_event_pump.h"

namespace lv {

namespace {

std::unique_ptr<HackWindow> OpenWindow(const FlagRun& run) {
  switch (run.target) {
    case Target::kWindowId:
      return HostWindow::Inside(run.windowId);
    case Target::kRootWindow:
      return HostWindow::InsideRoot();
    case Target::kOwnWindow:
    // RunFlags in app/main.cpp deals with full screen, background and quit before it reaches
    // RunHack, so from there only kOwnWindow comes this way.
    case Target::kFullScreen:
    case Target::kBackground:
    case Target::kQuit:
      break;
  }
  return std::make_unique<OwnWindow>(kOwnWindowWidth, kOwnWindowHeight);
}

}  // namespace

void RunHack(const FlagRun& run, const SettingsStore& settings) {
  // Everything here lives until the process ends: nothing returns.
  ExitProcess end;
  ChosenScene chosen(run.seed.value_or(ClockSeed()), run.choices.scene);
  // Declared outside the try because the callbacks and Main below still use them.
  std::unique_ptr<HackWindow> window;
  std::unique_ptr<HackShowPlatform> platform;
  std::unique_ptr<Pane> pane;
  try {
    window = OpenWindow(run);
    platform = std::make_unique<HackShowPlatform>(*window);
    pane =
        std::make_unique<Pane>(*platform, platform->Monitors().front(), chosen.scene, run.render);
  } catch (const std::exception& error) {
    std::cerr << "lumivane: the show cannot start: " << error.what() << '\n';
    end.End(1);
  }

  // Set only once the pane exists, since the callback dereferences it.
  window->OnResize([&] {
    // Called from inside Main's wait, where Qt would not carry an exception through.
    try {
      pane->Follow();
    } catch (const RuntimeError& error) {
      std::cerr << "lumivane: stopped: " << error.what() << '\n';
      end.End(1);
    }
  });
  window->OnGone([&] { end.End(0); });

  ShowClock clock(run.render.frameExact);
  QtEventPump events;
  NoCursor cursor;
  NoWindow stacking;
  Main main(chosen.scene, pane->GetDisplay(),
            SaverServices{clock.Get(), events, cursor, stacking, end, settings, std::cerr});
  LocalWallClock wall;
  // Has to precede Run, which does not come back.
  if (FollowsTheWallClock(run.choices.scene, run.render)) main.FollowWallClock(wall);
  main.Run();
}

}  // namespace lv
