#include "app/hack.h"

#include <exception>
#include <iostream>
#include <memory>

#include "app/flag_table.h"
#include "app/show_clock.h"
#include "base/errors.h"
#include "base/random.h"
#include "gl/title_picture.h"
#include "os/exit_process.h"
#include "os/local_wall_clock.h"
#include "qt/host_window.h"
#include "qt/own_window.h"
#include "qt/qt_event_pump.h"
#include "qt/qt_gl_context.h"
#include "render/screen_size.h"
#include "sim/saver_main.h"
#include "sim/scene.h"
#include "sim/windowless_services.h"

namespace lv {

namespace {

std::unique_ptr<HackWindow> OpenWindow(const FlagRun& run) {
  switch (run.target) {
    case Target::kWindowId:
      return HostWindow::Inside(run.windowId);
    case Target::kRootWindow:
      return HostWindow::InsideRoot();
    case Target::kOwnWindow:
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
  SeededRandom random(0);
  auto scene = std::make_unique<Scene>(random);
  scene->choices = run.choices.scene;
  std::unique_ptr<HackWindow> window;
  std::unique_ptr<GlDevice> device;
  try {
    window = OpenWindow(run);
    window->Show();
    random = run.seed ? SeededRandom(*run.seed) : ClockSeededRandom();
    const QSize size = window->DevicePixelSize();
    SetScreenSize(*scene, size.width(), size.height());
    device = CreateDeviceOnWindow(window->Surface(), size.width(), size.height());
    device->LoadImage(Surface::kTitleTexture, TitlePicture());
  } catch (const std::exception& error) {
    std::cerr << "lumivane: the show cannot start: " << error.what() << '\n';
    end.End(1);
  }

  window->OnResize([&](QSize size) {
    // Called from inside Main's wait, where Qt would not carry an exception through.
    try {
      SetScreenSize(*scene, size.width(), size.height());
      device->Resize(size.width(), size.height());
    } catch (const RuntimeError& error) {
      std::cerr << "lumivane: stopped: " << error.what() << '\n';
      end.End(1);
    }
  });
  window->OnGone([&] { end.End(0); });

  // The host gives device pixels (Qt does no scaling here): the overlay at its own size.
  Renderer renderer(*scene, *device, 1, run.render);
  ShowClock clock(run.render.frameExact);
  QtEventPump events;
  NoCursor cursor;
  NoWindow stacking;
  Main main(*scene, renderer,
            SaverServices{clock.Get(), events, cursor, stacking, end, settings, std::cerr});
  LocalWallClock wall;
  if (FollowsTheWallClock(run.choices.scene, run.render)) main.FollowWallClock(wall);
  main.Run();
}

}  // namespace lv
