#include "qt/qt_display.h"

namespace lv {

std::unique_ptr<QApplication> OpenDisplay(int& argc, char** argv) {
  // A platform the user chose is used as it is. Otherwise the off-screen platform is offered
  // as the last resort, and landing there means xcb found no display.
  const bool chosen = qEnvironmentVariableIsSet("QT_QPA_PLATFORM");
  if (!chosen) {
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
      return nullptr;
    }
    qputenv("QT_QPA_PLATFORM", "xcb;offscreen");
  }
  auto app = std::make_unique<QApplication>(argc, argv);
  if (!chosen && QGuiApplication::platformName() == QLatin1String("offscreen")) return nullptr;
  return app;
}

}  // namespace lv
