// The entry point. The QApplication is made only on the two paths that open a window, so
// a preview request and a second copy end without ever connecting to the display.
#include <QApplication>

#include "options/form2.h"
#include "platform/ini_file_store.h"
#include "platform/instance_lock.h"
#include "platform/qt_saver.h"
#include "startup/dispatch.h"

int main(int argc, char** argv) {
  const std::string key = lv::DispatchKey(lv::ArgumentText(argc, argv));
  const lv::InstanceLock lock;  // held until the process ends, whichever way it ends

  switch (lv::Dispatch(key, lock.AnotherCopyRuns())) {
    case lv::Outcome::kEnd:
      return 0;
    case lv::Outcome::kSaver: {
      QApplication app(argc, argv);
      lv::RunSaver();
    }
    case lv::Outcome::kOptions:
      break;
  }

  QApplication app(argc, argv);
  lv::IniFileStore store(lv::IniFileStore::DefaultPath());
  lv::Form2 form(store);
  form.Fill();
  form.show();
  return app.exec();
}
