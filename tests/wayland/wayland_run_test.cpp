// The built program on real headless compositors, as an idle daemon and a lock screen run it:
// the flag mode's full screen on sway (layer shell: an overlay surface on every output, outputs
// that come later included, ended by --quit) and on weston (no layer shell: a full-screen
// window), --background on the connection a test hands over in WAYLAND_SOCKET, "/S" in a
// window of Qt's, and a click through the compositor ending a show.
#include "wayland_run.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QColor>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "protocol_log.h"
#include "virtual_input.h"

namespace lv {
namespace {

// The pointer is over the show: the last cursor the client gave it comes to be none.
void ExpectNoCursor(test::Program& saver) {
  std::optional<std::string> cursor;
  EXPECT_TRUE(test::WaitUntil(
      [&] {
        cursor = ProtocolLog(saver.Err()).LastSent("wl_pointer", "set_cursor");
        return cursor && cursor->ends_with(", nil, 0, 0");
      },
      kLit))
      << "the cursor is drawn over the show: set_cursor(" << cursor.value_or("never") << ")";
}

TEST_F(WaylandRun, FullScreenOnSwayPutsAnOverlayOnEveryOutputAndEndsOnQuit) {
  ASSERT_NO_FATAL_FAILURE(StartSway({"640x480", "800x600", "640x360"}));
  ASSERT_TRUE(sessionCompositor->CreateOutput());
  const auto bareShot = sessionCompositor->Screenshot("HEADLESS-1");
  ASSERT_TRUE(bareShot);
  const QRgb bare = Bare(*bareShot);

  const auto saver = StartSaver({"--fps"});
  for (const std::string output : {"HEADLESS-1", "HEADLESS-2"}) {
    EXPECT_TRUE(
        test::WaitUntil([&] { return Lit(sessionCompositor->Screenshot(output), bare); }, kLit))
        << output << " not lit; " << saver->Err().substr(0, 2000);
  }
  {
    const ProtocolLog log(saver->Err());
    for (const std::string output : {"HEADLESS-1", "HEADLESS-2"}) {
      const auto on = log.On(output);
      ASSERT_EQ(on.size(), 1u) << output;
      EXPECT_EQ(on[0].layer, kOverlayLayer) << output;
      EXPECT_GT(log.Buffers(on[0].surface), 0) << output;
    }
  }

  // An output plugged in during the show gets a show of its own.
  ASSERT_TRUE(sessionCompositor->CreateOutput());
  EXPECT_TRUE(
      test::WaitUntil([&] { return Lit(sessionCompositor->Screenshot("HEADLESS-3"), bare); }, kLit))
      << "the output that came later is not lit";
  EXPECT_EQ(ProtocolLog(saver->Err()).On("HEADLESS-3").size(), 1u);
  ASSERT_TRUE(saver->Running()) << saver->Err().substr(0, 2000);
  // The show draws with no Qt application behind it.
  EXPECT_EQ(QtPlatformMapped(saver->Pid()), std::vector<std::string>{});

  const test::Result quit = Quit();
  EXPECT_EQ(quit.status, 0) << quit.err;
  EXPECT_EQ(quit.err, "");
  EXPECT_EQ(saver->WaitExit(kEnd), 0);

  const test::Result none = Quit();
  EXPECT_EQ(none.status, 0);
  EXPECT_EQ(none.err, "");
}

// --quit's SIGTERM is the show's own end: status 0, nothing written (no protocol log here), so
// an idle daemon's shell says nothing of it.
TEST_F(WaylandRun, SigtermEndsTheFullScreenWithStatusZeroAndNothingWritten) {
  ASSERT_NO_FATAL_FAILURE(StartSway({"640x480"}));
  const auto bareShot = sessionCompositor->Screenshot("HEADLESS-1");
  ASSERT_TRUE(bareShot);
  const auto saver = StartSaver({"--no-fps"}, {{"WAYLAND_DEBUG", ""}});
  ASSERT_TRUE(test::WaitUntil(
      [&] { return Lit(sessionCompositor->Screenshot("HEADLESS-1"), Bare(*bareShot)); }, kLit))
      << saver->Err();
  ASSERT_TRUE(saver->Signal(SIGTERM));
  EXPECT_EQ(saver->WaitExit(kEnd), 0);
  EXPECT_EQ(saver->Out() + saver->Err(), "");
}

TEST_F(WaylandRun, BackgroundOnTheHandedConnectionLightsOnlyTheNamedOutputAndEndsWithIt) {
  ASSERT_NO_FATAL_FAILURE(StartSway({"640x480", "800x600"}));
  ASSERT_TRUE(sessionCompositor->CreateOutput());
  const auto bareShot = sessionCompositor->Screenshot("HEADLESS-1");
  ASSERT_TRUE(bareShot);
  const QRgb bare = Bare(*bareShot);

  // The test's own connection to sway, handed over as a lock screen's plugin host does; not
  // closed on exec, so the saver inherits it.
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string path = sessionCompositor->Socket().string();
  ASSERT_LT(path.size(), sizeof address.sun_path);
  std::memcpy(address.sun_path, path.c_str(), path.size());
  ASSERT_EQ(::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);

  const auto saver = StartSaver({"--background"}, {{"WAYLAND_DISPLAY", ""},
                                                   {"WAYLAND_SOCKET", std::to_string(fd)},
                                                   {"SWAYLOCK_PLUGIN_OUTPUT_NAME", "HEADLESS-2"}});
  EXPECT_TRUE(test::WaitUntil(
      [&] { return saver->Err().find(".attach(wl_buffer@") != std::string::npos; }, kLit))
      << "no frame: " << saver->Err().substr(0, 2000);

  EXPECT_TRUE(test::WaitUntil(
      [&] { return Lit(sessionCompositor->Screenshot("HEADLESS-2"), bare); }, kLit));
  EXPECT_TRUE(Untouched(sessionCompositor->Screenshot("HEADLESS-1"), bare));
  const ProtocolLog log(saver->Err());
  ASSERT_EQ(log.Surfaces().size(), 1u);
  EXPECT_EQ(log.Surfaces()[0].output, "HEADLESS-2");
  EXPECT_EQ(log.Surfaces()[0].layer, kBackgroundLayer);
  EXPECT_EQ(QtPlatformMapped(saver->Pid()), std::vector<std::string>{});

  // The host closes its end: the saver ends, and well.
  ::shutdown(fd, SHUT_RDWR);
  ::close(fd);
  EXPECT_EQ(saver->WaitExit(kEnd), 0)
      << saver->Err().substr(saver->Err().size() > 2000 ? saver->Err().size() - 2000 : 0);
}

struct EndCase {
  const char* mode;
  const char* input;  // "click" or "key"
};

// A click ends both full screens: the flag mode's layer surface and "/S", which keeps Qt's own
// window (Qt's Wayland platform, there being no X server here); a key ends the flag mode's.
TEST_F(WaylandRun, AClickOrAKeyOnSwayEndsTheFlagModeAndSlashSInItsQtWindow) {
  ASSERT_NO_FATAL_FAILURE(StartSway({"640x480"}));
  const auto bareShot = sessionCompositor->Screenshot("HEADLESS-1");
  ASSERT_TRUE(bareShot);
  for (const EndCase c :
       {EndCase{"--no-fps", "click"}, EndCase{"--no-fps", "key"}, EndCase{"/S", "click"}}) {
    const std::string mode = c.mode;
    SCOPED_TRACE(mode + " ended by a " + c.input);
    const auto saver = StartSaver({mode});
    EXPECT_TRUE(test::WaitUntil(
        [&] { return Lit(sessionCompositor->Screenshot("HEADLESS-1"), Bare(*bareShot)); }, kLit))
        << saver->Err().substr(0, 2000);
    const ProtocolLog log(saver->Err());
    EXPECT_EQ(log.Mentions("zwlr_layer_surface_v1"), mode == "--no-fps");
    EXPECT_EQ(log.Mentions("xdg_toplevel"), mode == "/S");
    ASSERT_TRUE(saver->Running());
    EXPECT_TRUE(std::string(c.input) == "click"
                    ? test::ClickAt(sessionCompositor->Socket(), 320, 240, 640, 480)
                    : test::PressEscape(sessionCompositor->Socket()));
    EXPECT_EQ(saver->WaitExit(kEnd), 0) << saver->Err().substr(0, 2000);
  }
}

// A desktop's mouse and keyboard are there before the saver starts: the devices already on the
// seat end the show, the cursor is hidden over it, and a keyboard unplugged and plugged in
// again during the show is taken up again.
struct DeviceCase {
  const char* name;
  const char* input;  // "click", "Escape", "letter", or "replugged" (then the letter)
};

class DevicesThereFirst : public WaylandRun, public ::testing::WithParamInterface<DeviceCase> {};

TEST_P(DevicesThereFirst, EndTheFlagModesFullScreen) {
  const DeviceCase& c = GetParam();
  const std::string input = c.input;
  ASSERT_NO_FATAL_FAILURE(StartSway({"640x480"}));
  const auto bareShot = sessionCompositor->Screenshot("HEADLESS-1");
  ASSERT_TRUE(bareShot);
  test::VirtualSeat seat(sessionCompositor->Socket());
  ASSERT_TRUE(seat.Ok());
  ASSERT_TRUE(seat.MakePointer());
  ASSERT_TRUE(seat.MakeKeyboard());

  const auto saver = StartSaver({"--no-fps"});
  ASSERT_TRUE(test::WaitUntil(
      [&] { return Lit(sessionCompositor->Screenshot("HEADLESS-1"), Bare(*bareShot)); }, kLit))
      << saver->Err().substr(0, 2000);
  ASSERT_TRUE(saver->Running());
  if (input == "replugged") {
    ASSERT_TRUE(seat.DropKeyboard());
    ASSERT_TRUE(test::WaitUntil(
        [&] { return ProtocolLog(saver->Err()).LastSent("wl_keyboard", "release").has_value(); },
        kLit))
        << "the keyboard that went is not released";
    ASSERT_TRUE(seat.MakeKeyboard());
  }
  if (input == "click") {
    ASSERT_TRUE(seat.MoveTo(200, 150, 640, 480));
    ExpectNoCursor(*saver);
  }
  EXPECT_TRUE(input == "click"    ? seat.ClickAt(320, 240, 640, 480)
              : input == "Escape" ? seat.Press(test::Key::kEscape)
                                  : seat.Press(test::Key::kLetterA));
  EXPECT_EQ(saver->WaitExit(kEnd), 0) << saver->Err().substr(0, 3000);
}

INSTANTIATE_TEST_SUITE_P(Cases, DevicesThereFirst,
                         ::testing::Values(DeviceCase{"Click", "click"},
                                           DeviceCase{"Escape", "Escape"},
                                           DeviceCase{"Letter", "letter"},
                                           DeviceCase{"KeyboardReplugged", "replugged"}),
                         [](const auto& c) { return std::string(c.param.name); });

// "/S" through Qt's Wayland plugin covers every output within a second of the first (the
// compositor's log times each window's first buffer), and the pointer over it shows no cursor.
TEST_F(WaylandRun, SlashSInQtsWindowsCoversEveryOutputWithinASecondOfTheFirst) {
  ASSERT_NO_FATAL_FAILURE(StartSway({"640x480", "800x600", "640x360"}));
  ASSERT_TRUE(sessionCompositor->CreateOutput());
  ASSERT_TRUE(sessionCompositor->CreateOutput());
  test::VirtualSeat seat(sessionCompositor->Socket());
  ASSERT_TRUE(seat.Ok());
  ASSERT_TRUE(seat.MakePointer());

  const auto saver = StartSaver({"/S"});
  std::map<std::string, double> covered;  // by surface
  ASSERT_TRUE(test::WaitUntil(
      [&] {
        const ProtocolLog log(saver->Err());
        for (const test::ShownSurface& s : log.Surfaces())
          if (const auto at = log.CoveredAt(s.surface)) covered[s.surface] = *at;
        return covered.size() == 3;
      },
      kLit))
      << covered.size() << " outputs covered";
  const auto [first, last] =
      std::minmax_element(covered.begin(), covered.end(),
                          [](const auto& a, const auto& b) { return a.second < b.second; });
  EXPECT_LE(last->second - first->second, 1000.0) << "ms from the first output covered to the last";

  ASSERT_TRUE(seat.MoveTo(200, 150, 640 + 800 + 640, 600));
  ExpectNoCursor(*saver);
  ASSERT_TRUE(seat.ClickAt(320, 240, 640 + 800 + 640, 600));
  EXPECT_EQ(saver->WaitExit(kEnd), 0);
}

// Without a layer shell the full screen and the background (a nested lock-screen compositor
// runs its background so) are each a full-screen window that gets the buffers.
TEST_F(WaylandRun, OnWestonBothAreFullScreenWindowsWhereNoLayerShellIs) {
  sessionCompositor = Compositor::Weston(dir);
  ASSERT_EQ(sessionCompositor->Problem(), "");
  for (const std::string mode : {"--fps", "--background"}) {
    SCOPED_TRACE(mode);
    const auto saver = StartSaver({mode});
    EXPECT_TRUE(test::WaitUntil(
        [&] {
          const ProtocolLog log(saver->Err());
          return log.Surfaces().size() == 1 && log.Buffers(log.Surfaces()[0].surface) >= 10;
        },
        kLit))
        << saver->Err().substr(0, 3000);
    const ProtocolLog log(saver->Err());
    ASSERT_EQ(log.Surfaces().size(), 1u);
    EXPECT_EQ(log.Surfaces()[0].layer, -1) << "a full-screen window";
    EXPECT_FALSE(log.Mentions("zwlr_layer_surface_v1"));
    // The background holds no lock: --quit ends only the full screen, and finds no show
    // beside the background, which runs on.
    EXPECT_EQ(Quit().status, 0);
    if (mode == "--background") {
      EXPECT_TRUE(saver->Running());
      saver->Signal(SIGTERM);
    }
    EXPECT_EQ(saver->WaitExit(kEnd), 0);
  }
}

}  // namespace
}  // namespace lv
