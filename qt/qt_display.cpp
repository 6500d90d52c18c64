#include "qt/qt_display.h"

namespace lv {

std::unique_ptr<QApplication> OpenDisplay(int& argc, char** argv) {
  // A platform the user chose is used as it is. Otherwise X11 where there is an X server (in a
  // Wayland session too: through XWayland the saver's frames cost the least), else Wayland; the
  // off-screen platform is offered as the last resort, and landing there means neither
  // reached a display.
  const bool chosen = qEnvironmentVariableIsSet("QT_QPA_PLATFORM");
  if (!chosen) {
    const bool x11 = !qEnvironmentVariableIsEmpty("DISPLAY");
    if (!x11 && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) return nullptr;
    qputenv("QT_QPA_PLATFORM", x11 ? "xcb;offscreen" : "wayland;offscreen");
  }
  auto app = std::make_unique<QApplication>(argc, argv);
  if (!chosen && QGuiApplication::platformName() == QLatin1String("offscreen")) return nullptr;
  return app;
}

}  // namespace lv
