// The entry point. The QApplication is made only on the two paths that open a window, so
// a preview request and a second copy end without ever connecting to the display.
#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "options/form2.h"
#include "platform/ini_file_store.h"
#include "platform/instance_lock.h"
#include "platform/qt_saver.h"
#include "startup/dispatch.h"

namespace {

// Qt aborts the process when its platform cannot reach a display. Unless the user chose a
// platform, offer it the off-screen one as a last resort and take landing there as "there is
// no display": one clear line and a failure status instead of a core dump.
[[noreturn]] void NoDisplay() {
  std::fputs("lumivane: cannot open the display (is DISPLAY set?)\n", stderr);
  std::exit(1);
}

std::unique_ptr<QApplication> OpenDisplay(int& argc, char** argv) {
  const bool chosen = qEnvironmentVariableIsSet("QT_QPA_PLATFORM");
  if (!chosen) {
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
      NoDisplay();
    }
    qputenv("QT_QPA_PLATFORM", "xcb;offscreen");
  }
  auto app = std::make_unique<QApplication>(argc, argv);
  if (!chosen && QGuiApplication::platformName() == QLatin1String("offscreen")) NoDisplay();
  return app;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string key = lv::DispatchKey(lv::ArgumentText(argc, argv));
  const lv::InstanceLock lock;  // held until the process ends, whichever way it ends

  switch (lv::Dispatch(key, lock.AnotherCopyRuns())) {
    case lv::Outcome::kEnd:
      return 0;
    case lv::Outcome::kSaver: {
      const auto app = OpenDisplay(argc, argv);
      lv::RunSaver();
    }
    case lv::Outcome::kOptions:
      break;
  }

  const auto app = OpenDisplay(argc, argv);
  lv::IniFileStore store(lv::IniFileStore::DefaultPath());
  lv::Form2 form(store);
  form.Fill();
  form.show();
  return app->exec();
}
