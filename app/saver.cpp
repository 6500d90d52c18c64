#include "app/saver.h"

#include <exception>
#include <iostream>
#include <memory>

#include "app/screen_size.h"
#include "base/errors.h"
#include "os/exit_process.h"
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

void RunSaver(const SettingsStore& settings, RenderOptions options) {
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
    SetScreenSize(*scene, screen.width(), screen.height());
    device = GlDevice::CreateOnWindow(window, screen.width(), screen.height());
    device->LoadImage(Surface::TitleTexture, LoadTitlePicture());
  } catch (const std::exception& error) {
    // Nothing has hidden the cursor yet; say what is missing and leave.
    window.hide();
    std::cerr << "lumivane: the saver cannot start: " << error.what() << '\n';
    end.End(1);
  }
  window.AttachDevice(*device);

  Renderer renderer(*scene, *device, options);
  SystemClock clock;
  QtEventPump events;
  Main main(*scene, renderer,
            SaverServices{clock, events, cursor, window, end, settings, std::cerr});
  main.Run();
}

}  // namespace lv
