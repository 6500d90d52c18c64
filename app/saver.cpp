#include "app/saver.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <limits>
#include <memory>

#include "base/errors.h"
#include "qt/gl_device.h"
#include "qt/qt_cursor.h"
#include "qt/qt_event_pump.h"
#include "base/random.h"
#include "qt/saver_window.h"
#include "os/system_clock.h"
#include "qt/title_picture.h"
#include "render/renderer.h"
#include "sim/saver_main.h"
#include "sim/scene.h"

namespace lv {

namespace {

// Ends the process at once: no destructors, no Qt teardown, just the streams flushed.
class ExitProcess final : public ProgramEnd {
 public:
  [[noreturn]] void End(int status) override {
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    std::_Exit(status);
  }
};

std::int16_t ScreenSide(int pixels) {
  if (pixels <= 0 || pixels > std::numeric_limits<std::int16_t>::max())
    throw GraphicsError("a screen of " + std::to_string(pixels) + " pixels is not supported");
  return static_cast<std::int16_t>(pixels);
}

}  // namespace

void RunSaver(const SettingsStore& settings) {
  // Everything here lives until the process ends from inside Main: nothing returns.
  ExitProcess end;
  Form1 window;
  QtCursorCounter cursor(window);
  window.Arm(cursor, end);

  SeededRandom random(0);
  auto scene = std::make_unique<Scene>(random);
  std::unique_ptr<GlDevice> device;
  try {
    window.ShowFullScreen();
    random = ClockSeededRandom();
    const QSize screen = window.DevicePixelSize();
    scene->ScreenWidth = ScreenSide(screen.width());
    scene->ScreenHeight = ScreenSide(screen.height());
    device = GlDevice::CreateOnWindow(window, screen.width(), screen.height());
    device->LoadImage(Surface::TitleTexture, LoadTitlePicture());
  } catch (const std::exception& error) {
    // Nothing has hidden the cursor yet; say what is missing and leave.
    window.hide();
    std::cerr << "lumivane: the saver cannot start: " << error.what() << '\n';
    end.End(1);
  }
  window.AttachDevice(*device);

  Renderer renderer(*scene, *device);
  SystemClock clock;
  QtEventPump events;
  Main main(*scene, renderer,
            SaverServices{clock, events, cursor, window, end, settings, std::cerr});
  main.Run();
}

}  // namespace lv
