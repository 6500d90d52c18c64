// The saver run as a user runs it: the test driver (the saver path of the start-up) on the
// X server, driven from outside with xdotool and a WM_DELETE_WINDOW message, with a settings
// folder of the test's own. Both go to the saver's own window, so another program's window
// on the same X server cannot take them.
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "gui_app.h"
#include "support/program.h"
#include "support/temp_dir.h"
#include "support/x_client.h"

namespace lv {
namespace {

using namespace std::chrono_literals;

// Runs xdotool and gives its standard output, or nothing when it failed.
std::optional<QString> Xdotool(test::Argv args) {
  args.insert(args.begin(), "xdotool");
  const test::Result r = test::Run(args, test::Environment(), 5s);
  if (r.status != 0) return std::nullopt;
  return QString::fromStdString(r.out).trimmed();
}

// The driver's report: its first line on standard output, or what there is when it ends or
// `limit` passes first.
QString FirstLine(test::Program& saver, std::chrono::milliseconds limit) {
  test::WaitUntil([&] { return saver.Out().find('\n') != std::string::npos || !saver.Running(); },
                  limit);
  const std::string out = saver.Out();
  return QString::fromStdString(out.substr(0, out.find('\n'))).trimmed();
}

enum class Ending { kClick, kCloseRequest };

TEST(SaverRunTest, CoversTheScreenHidesTheCursorAndEndsWithStatusZero) {
  test::GuiApp();
  ASSERT_FALSE(qEnvironmentVariableIsEmpty("DISPLAY")) << "run under xvfb-run";
  // One after the other: two full-screen savers at once would take each other's clicks.
  for (Ending ending : {Ending::kClick, Ending::kCloseRequest}) {
    SCOPED_TRACE(ending == Ending::kClick ? "click" : "close request");
    const test::TempDir config;
    test::Program saver({LUMIVANE_SAVER_DRIVER},
                        test::Environment({}, {{"QT_QPA_PLATFORM", "xcb"},
                                               {"XDG_CONFIG_HOME", config.Path().string()}}));
    ASSERT_GT(saver.Pid(), 0) << saver.Err();

    const QStringList report = FirstLine(saver, 15s).split(' ');
    ASSERT_EQ(report.size(), 17) << report.join(' ').toStdString() << saver.Err();
    // saver window X Y W H screen W H cursor C topmost T tool T frameless F
    EXPECT_EQ(report[2], "0");
    EXPECT_EQ(report[3], "0");
    EXPECT_EQ(report[4], report[7]);
    EXPECT_EQ(report[5], report[8]);
    EXPECT_EQ(report[10], "blank");
    EXPECT_EQ(report[12], "1");
    EXPECT_EQ(report[14], "1");
    EXPECT_EQ(report[16], "1");

    // The report comes from inside the program; the X server may map the window a moment
    // later, so it is looked for until it shows.
    QString id;
    test::WaitUntil(
        [&] {
          id = Xdotool({"search", "--onlyvisible", "--pid", std::to_string(saver.Pid())})
                   .value_or(QString())
                   .section('\n', 0, 0);
          return !id.isEmpty() || !saver.Running();
        },
        10s);
    ASSERT_FALSE(id.isEmpty()) << saver.Err();
    // The X server's view: the window is mapped over the whole screen.
    const QString geometry = Xdotool({"getwindowgeometry", id.toStdString()}).value_or(QString());
    EXPECT_TRUE(geometry.contains(QStringLiteral("Position: 0,0"))) << geometry.toStdString();
    EXPECT_TRUE(geometry.contains(QStringLiteral("Geometry: %1x%2").arg(report[7], report[8])))
        << geometry.toStdString();

    if (ending == Ending::kClick) {
      // Pressed on this window whatever else the shared X server shows above it.
      ASSERT_TRUE(Xdotool({"mousemove", "--window", id.toStdString(), "200", "150"}));
      ASSERT_TRUE(Xdotool({"click", "--window", id.toStdString(), "1"}));
    } else {
      test::XClient x;
      ASSERT_TRUE(x.Ok());
      x.RequestClose(id.toUInt());
    }
    // Only that it ends: how soon depends on how busy the shared X server is.
    const std::optional<int> status = saver.WaitExit(3s);
    ASSERT_TRUE(status) << "window " << id.toStdString() << "; " << saver.Err();
    EXPECT_EQ(*status, 0) << saver.Err();
  }
}

TEST(SaverRunTest, WithoutOpenGLSaysWhatIsMissingAndEndsWithAnError) {
  test::GuiApp();
  const test::TempDir config;
  // Qt's off-screen platform has windows but, with no X display, no OpenGL.
  test::Program saver(
      {LUMIVANE_SAVER_DRIVER},
      test::Environment({"DISPLAY"}, {{"QT_QPA_PLATFORM", "offscreen"},
                                      {"XDG_CONFIG_HOME", config.Path().string()}}));
  const std::optional<int> status = saver.WaitExit(10s);
  ASSERT_TRUE(status);
  // Above 0: it exited by itself; a signal that ended it gives a status below 0.
  EXPECT_GT(*status, 0);
  const QString errors = QString::fromStdString(saver.Err());
  EXPECT_EQ(errors.count(QStringLiteral("lumivane: the saver cannot start: graphics: ")), 1)
      << errors.toStdString();
}

}  // namespace
}  // namespace lv
