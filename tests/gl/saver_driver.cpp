// Test driver: runs the saver as the start-up does for "/S", and once it is running prints
// one line about its window, as seen from inside the program:
//   saver window X Y W H screen W H cursor blank|shown topmost 0|1 tool 0|1 frameless 0|1
// The line comes from a timer, which fires while the saver waits for its next tick.
#include <QApplication>
#include <QCursor>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <cstdio>

#include "app/saver.h"
#include "os/ini_file_store.h"

namespace {

void Report() {
  for (QWindow* w : QGuiApplication::topLevelWindows()) {
    if (!w->isVisible()) continue;
    const QRect g = w->geometry();
    const QRect s = w->screen()->geometry();
    const Qt::WindowFlags f = w->flags();
    std::printf("saver window %d %d %d %d screen %d %d cursor %s topmost %d tool %d frameless %d\n",
                g.x(), g.y(), g.width(), g.height(), s.width(), s.height(),
                w->cursor().shape() == Qt::BlankCursor ? "blank" : "shown",
                f.testFlag(Qt::WindowStaysOnTopHint) ? 1 : 0,
                (f & Qt::WindowType_Mask) == Qt::Tool ? 1 : 0,
                f.testFlag(Qt::FramelessWindowHint) ? 1 : 0);
    std::fflush(stdout);
    return;
  }
  std::puts("saver window none");
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QTimer::singleShot(300, &Report);
  const lv::IniFileStore settings = lv::IniFileStore::ForUser();
  lv::RunSaver(settings);
}
