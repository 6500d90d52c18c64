// The entry point. The QApplication is made only on the two paths that open a window, so
// a preview request and a second copy end without ever connecting to the display.
#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "options/form2.h"
#include "os/ini_file_store.h"
#include "os/instance_lock.h"
#include "qt/qt_display.h"
#include "app/saver.h"
#include "app/dispatch.h"

namespace {

std::unique_ptr<QApplication> OpenDisplayOrEnd(int& argc, char** argv) {
  auto app = lv::OpenDisplay(argc, argv);
  if (!app) {
    std::fputs("lumivane: cannot open the display (is DISPLAY set?)\n", stderr);
    std::exit(1);
  }
  return app;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string key = lv::DispatchKey(lv::ArgumentText(argc, argv));
  const lv::InstanceLock lock;  // held until the process ends, whichever way it ends
  if (!lock.Problem().empty()) std::fprintf(stderr, "lumivane: %s\n", lock.Problem().c_str());

  switch (lv::Dispatch(key, lock.AnotherCopyRuns())) {
    case lv::Outcome::kEnd:
      return 0;
    case lv::Outcome::kSaver: {
      const auto app = OpenDisplayOrEnd(argc, argv);
      const lv::IniFileStore settings = lv::IniFileStore::ForUser();
      if (const std::string why = settings.ReadFailure(); !why.empty())
        std::fprintf(stderr, "lumivane: %s; using the defaults\n", why.c_str());
      lv::RunSaver(settings);
    }
    case lv::Outcome::kOptions:
      break;
  }

  const auto app = OpenDisplayOrEnd(argc, argv);
  lv::IniFileStore store = lv::IniFileStore::ForUser();
  lv::Form2 form(store);
  form.Fill();
  form.show();
  return app->exec();
}
