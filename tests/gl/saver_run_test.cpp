// The saver run as a user runs it: the test driver (the saver path of the start-up) on the
// X server, driven from outside with xdotool and a WM_DELETE_WINDOW message, with a settings
// folder of the test's own. Both go to the saver's own window, so another program's window
// on the same X server cannot take them.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "gui_app.h"

namespace lv {
namespace {

// Runs xdotool and gives its standard output, or nothing when it failed.
std::optional<QString> Xdotool(const QStringList& args) {
  QProcess p;
  p.start(QStringLiteral("xdotool"), args);
  if (!p.waitForFinished(5000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
    p.kill();
    p.waitForFinished(1000);
    return std::nullopt;
  }
  return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

// The close request a window manager sends when the user closes a window.
void SendDeleteWindow(std::uint32_t window) {
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  ASSERT_EQ(xcb_connection_has_error(c), 0);
  auto atom = [c](const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return a;
  };
  xcb_client_message_event_t event{};
  event.response_type = XCB_CLIENT_MESSAGE;
  event.format = 32;
  event.window = window;
  event.type = atom("WM_PROTOCOLS");
  event.data.data32[0] = atom("WM_DELETE_WINDOW");
  event.data.data32[1] = XCB_CURRENT_TIME;
  xcb_send_event(c, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
  // A round trip before hanging up: the server may drop the last requests of a client that
  // is gone.
  std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
  xcb_disconnect(c);
}

// One run of the driver; kills it if a check gave up on it.
struct SaverProcess {
  QTemporaryDir config;
  QProcess process;

  explicit SaverProcess(QProcessEnvironment env) {
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(LUMIVANE_SAVER_DRIVER), {});
  }
  ~SaverProcess() {
    if (process.state() != QProcess::NotRunning) {
      process.kill();
      process.waitForFinished(2000);
    }
  }
  QString FirstLine(int timeoutMs) {
    QElapsedTimer t;
    t.start();
    while (!process.canReadLine() && t.elapsed() < timeoutMs &&
           process.state() != QProcess::NotRunning)
      process.waitForReadyRead(100);
    return QString::fromLocal8Bit(process.readLine()).trimmed();
  }
};

enum class Ending { Click, CloseRequest };

TEST(SaverRunTest, CoversTheScreenHidesTheCursorAndEndsWithStatusZero) {
  test::GuiApp();
  ASSERT_FALSE(qEnvironmentVariableIsEmpty("DISPLAY")) << "run under xvfb-run";
  // One after the other: two full-screen savers at once would take each other's clicks.
  for (Ending ending : {Ending::Click, Ending::CloseRequest}) {
    SCOPED_TRACE(ending == Ending::Click ? "click" : "close request");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    SaverProcess saver(env);
    ASSERT_TRUE(saver.process.waitForStarted(5000));

    const QStringList report = saver.FirstLine(15000).split(' ');
    ASSERT_EQ(report.size(), 17) << report.join(' ').toStdString()
                                 << saver.process.readAllStandardError().toStdString();
    // saver window X Y W H screen W H cursor C topmost T tool T frameless F
    EXPECT_EQ(report[2], "0");
    EXPECT_EQ(report[3], "0");
    EXPECT_EQ(report[4], report[7]);
    EXPECT_EQ(report[5], report[8]);
    EXPECT_EQ(report[10], "blank");
    EXPECT_EQ(report[12], "1");
    EXPECT_EQ(report[14], "1");
    EXPECT_EQ(report[16], "1");

    const QString id = Xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                QStringLiteral("--pid"),
                                QString::number(saver.process.processId())})
                           .value_or(QString())
                           .section('\n', 0, 0);
    ASSERT_FALSE(id.isEmpty());
    // The X server's view: the window is mapped over the whole screen.
    const QString geometry =
        Xdotool({QStringLiteral("getwindowgeometry"), id}).value_or(QString());
    EXPECT_TRUE(geometry.contains(QStringLiteral("Position: 0,0"))) << geometry.toStdString();
    EXPECT_TRUE(geometry.contains(QStringLiteral("Geometry: %1x%2").arg(report[7], report[8])))
        << geometry.toStdString();

    QElapsedTimer sinceEnd;
    if (ending == Ending::Click) {
      // Pressed on this window whatever else the shared X server shows above it.
      ASSERT_TRUE(Xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), id,
                           QStringLiteral("200"), QStringLiteral("150")}));
      sinceEnd.start();
      ASSERT_TRUE(Xdotool({QStringLiteral("click"), QStringLiteral("--window"), id,
                           QStringLiteral("1")}));
    } else {
      sinceEnd.start();
      SendDeleteWindow(id.toUInt());
    }
    ASSERT_TRUE(saver.process.waitForFinished(3000))
        << "window " << id.toStdString() << "; "
        << saver.process.readAllStandardError().toStdString();
    EXPECT_LT(sinceEnd.elapsed(), 1000);
    EXPECT_EQ(saver.process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(saver.process.exitCode(), 0) << saver.process.readAllStandardError().toStdString();
  }
}

TEST(SaverRunTest, WithoutOpenGLSaysWhatIsMissingAndEndsWithAnError) {
  test::GuiApp();
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove(QStringLiteral("DISPLAY"));
  // Qt's off-screen platform has windows but, with no X display, no OpenGL.
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  SaverProcess saver(env);
  ASSERT_TRUE(saver.process.waitForFinished(10000));
  EXPECT_EQ(saver.process.exitStatus(), QProcess::NormalExit);
  EXPECT_NE(saver.process.exitCode(), 0);
  const QString errors = QString::fromLocal8Bit(saver.process.readAllStandardError());
  EXPECT_EQ(errors.count(QStringLiteral("lumivane: the saver cannot start: graphics: ")), 1)
      << errors.toStdString();
}

}  // namespace
}  // namespace lv
