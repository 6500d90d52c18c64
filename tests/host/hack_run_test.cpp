// The built program run as a screen-saver host runs a hack: the test makes the host's window
// itself on the X server the tests run under, starts the program on it the ways the hosts do,
// and looks at the result from the X server's side: pixels, windows, the end on SIGTERM. Also
// the flag mode without a window flag, which is the full-screen show.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/program.h"
#include "support/temp_dir.h"
#include "support/x_client.h"

namespace lv {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test::Argv;
using test::Box;
using test::Hex;
using test::Program;

// What the issue asks of a hack: a picture within 3 s, the end within 100 ms of SIGTERM (a
// second here: the machine is shared). Following a resize gets the same time as starting.
constexpr auto kFirstPicture = 3s;
constexpr auto kEndOnSigterm = 1s;
constexpr Box kHostPlace{0, 0, 320, 240};
constexpr Box kOtherPlace{400, 0, 320, 240};

class HackRun : public test::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    ASSERT_TRUE(x.ok()) << "no X server: run under xvfb-run";
    // Qt warns on standard error about a missing or open runtime folder; a hack writes nothing.
    fs::create_directories(dir / "runtime");
    fs::permissions(dir / "runtime", fs::perms::owner_all, fs::perm_options::replace);
  }

  std::unique_ptr<Program> Start(const Argv& args,
                                 std::optional<std::uint32_t> xscreensaverWindow = {}) {
    std::vector<std::pair<std::string, std::string>> with{
        {"QT_QPA_PLATFORM", "xcb"}, {"XDG_RUNTIME_DIR", (dir / "runtime").string()}};
    if (xscreensaverWindow) with.emplace_back("XSCREENSAVER_WINDOW", Hex(*xscreensaverWindow));
    Argv argv{LUMIVANE_EXE};
    argv.insert(argv.end(), args.begin(), args.end());
    auto program = std::make_unique<Program>(
        argv, test::Environment({"XSCREENSAVER_WINDOW", "QT_SCALE_FACTOR"}, with));
    EXPECT_GT(program->pid(), 0) << program->Err();
    return program;
  }

  // The mapped top-level windows the program made, once there are any.
  std::vector<std::uint32_t> TopLevelsOnceShown(Program& program) {
    std::vector<std::uint32_t> windows;
    test::WaitUntil(
        [&] {
          windows = x.TopLevelsOf(static_cast<std::uint32_t>(program.pid()));
          return !windows.empty() || !program.Running();
        },
        kFirstPicture);
    return windows;
  }

  bool ShowsOn(std::uint32_t window, Program& program, Box box = {}) {
    return test::WaitUntil(
        [&] { return x.LitPixels(window, box) > 0 || !program.Running(); }, kFirstPicture) &&
           program.Running();
  }

  test::XClient x;
};

// How a host names its window: the forms, and the settings dialog's preview, which
// passes both flags while the variable names another window.
struct Launch {
  const char* name;
  Argv (*args)(std::uint32_t host);
  bool variableNamesHost;   // XSCREENSAVER_WINDOW is the host's window
  bool variableNamesOther;  // XSCREENSAVER_WINDOW is another window, which must stay black
};

const Launch kLaunches[] = {
    {"WindowIdInHex", [](std::uint32_t h) { return Argv{"--window-id", Hex(h)}; }, false, false},
    {"WindowIdInDecimalWithOneDash",
     [](std::uint32_t h) { return Argv{"-window-id", std::to_string(h)}; }, false, false},
    {"RootWithTheHostsVariable", [](std::uint32_t) { return Argv{"--root"}; }, true, false},
    {"PreviewWithBothFlags",
     [](std::uint32_t h) { return Argv{"-root", "-window-id", Hex(h)}; }, false, true},
};

class DrawsOnTheHostsWindow : public HackRun, public ::testing::WithParamInterface<Launch> {};

TEST_P(DrawsOnTheHostsWindow, AsItsOnlyChildMapsNoWindowOfItsOwnAndEndsOnSigterm) {
  const Launch& launch = GetParam();
  const std::uint32_t host = x.MakeWindow(kHostPlace);
  const std::uint32_t other = x.MakeWindow(kOtherPlace);
  std::optional<std::uint32_t> variable;
  if (launch.variableNamesHost) variable = host;
  if (launch.variableNamesOther) variable = other;
  auto hack = Start(launch.args(host), variable);

  ASSERT_TRUE(ShowsOn(host, *hack)) << "nothing drawn; " << hack->Err();
  EXPECT_EQ(x.LitPixels(other), 0);
  const std::vector<std::uint32_t> children = x.Children(host);
  ASSERT_EQ(children.size(), 1u);
  EXPECT_EQ(x.Geometry(children.front()), (Box{0, 0, 320, 240}));
  EXPECT_TRUE(x.Viewable(children.front()));
  EXPECT_EQ(x.TopLevelsOf(static_cast<std::uint32_t>(hack->pid())), std::vector<std::uint32_t>{});

  ASSERT_TRUE(hack->Signal(SIGTERM));
  EXPECT_EQ(hack->WaitExit(kEndOnSigterm), -SIGTERM);
  EXPECT_EQ(hack->Out(), "");
  EXPECT_EQ(hack->Err(), "");
}

INSTANTIATE_TEST_SUITE_P(Hosts, DrawsOnTheHostsWindow, ::testing::ValuesIn(kLaunches),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(HackRun, FollowsTheHostsWindowWhenItIsResized) {
  const std::uint32_t host = x.MakeWindow(kHostPlace);
  // The frame rate is drawn 40 pixels above the bottom: after the resize, below the old window.
  auto hack = Start({"--window-id", Hex(host), "--fps"});
  ASSERT_TRUE(ShowsOn(host, *hack)) << hack->Err();

  x.Resize(host, 480, 360);
  std::vector<std::uint32_t> children;
  EXPECT_TRUE(test::WaitUntil(
      [&] {
        children = x.Children(host);
        return children.size() == 1 && x.Geometry(children.front()) == Box{0, 0, 480, 360};
      },
      kFirstPicture))
      << "the show's window did not follow";
  EXPECT_TRUE(ShowsOn(host, *hack, Box{0, 300, 120, 40})) << "nothing drawn below the old size";
}

// Without its window the show has nowhere to go: a window the X server does not know is one
// line and status 1 (the host restarts a hack that fails), a window the host destroys ends it.
TEST_F(HackRun, EndsWithoutItsWindow) {
  const std::uint32_t host = x.MakeWindow(kHostPlace);
  x.Destroy(host);
  auto missing = Start({"--window-id", Hex(host)});
  EXPECT_EQ(missing->WaitExit(kFirstPicture), 1);
  EXPECT_EQ(missing->Err(), "lumivane: the show cannot start: graphics: the X server has no window " +
                                Hex(host) + "\n");

  const std::uint32_t destroyed = x.MakeWindow(kHostPlace);
  auto hack = Start({"--window-id", Hex(destroyed)});
  ASSERT_TRUE(ShowsOn(destroyed, *hack)) << hack->Err();
  x.Destroy(destroyed);
  EXPECT_EQ(hack->WaitExit(kEndOnSigterm), 0) << hack->Err();
}

TEST_F(HackRun, LetsPointerPressesThroughToTheHostsWindow) {
  const std::uint32_t host = x.MakeWindow(kHostPlace);
  auto hack = Start({"--window-id", Hex(host)});
  ASSERT_TRUE(ShowsOn(host, *hack)) << hack->Err();

  const auto click =
      test::Run({"xdotool", "mousemove", "--window", std::to_string(host), "160", "120", "click", "1"});
  ASSERT_EQ(click.status, 0) << click.err;
  EXPECT_TRUE(test::WaitUntil([&] { return x.Pressed(host); }, kFirstPicture))
      << "the press did not reach the host's window; " << x.Describe();
  EXPECT_TRUE(hack->Running());
}

// Without the host's variable, --root draws where the root's own picture shows: in a window
// of the root, kept from any window manager, below every other window.
TEST_F(HackRun, RootAloneDrawsBelowEveryOtherWindow) {
  auto hack = Start({"--root"});
  const std::vector<std::uint32_t> mine = TopLevelsOnceShown(*hack);
  ASSERT_EQ(mine.size(), 1u) << hack->Err();
  EXPECT_TRUE(x.OverrideRedirect(mine.front()));
  EXPECT_EQ(x.Geometry(mine.front()), x.Geometry(x.Root()));
  std::optional<std::uint32_t> lowest;
  for (const std::uint32_t w : x.Children(x.Root())) {
    if (x.Viewable(w)) {
      lowest = w;
      break;
    }
  }
  EXPECT_EQ(lowest, mine.front());
  EXPECT_TRUE(ShowsOn(mine.front(), *hack));
}

// --window: a top-level window of its own, to try the show out, which follows its own size
// and ends the program with status 0 when closed.
TEST_F(HackRun, WindowOfItsOwnFollowsItsSizeAndEndsWhenClosed) {
  auto show = Start({"--window", "--fps"});
  const std::vector<std::uint32_t> windows = TopLevelsOnceShown(*show);
  ASSERT_EQ(windows.size(), 1u) << show->Err();
  const std::uint32_t own = windows.front();
  const auto size = x.Geometry(own);
  ASSERT_TRUE(size);
  EXPECT_EQ(size->width, 600);
  EXPECT_EQ(size->height, 480);
  EXPECT_TRUE(ShowsOn(own, *show)) << show->Err();

  x.Resize(own, 700, 560);
  EXPECT_TRUE(ShowsOn(own, *show, Box{0, 500, 120, 40})) << "nothing drawn below the old size";

  x.RequestClose(own);
  EXPECT_EQ(show->WaitExit(kFirstPicture), 0) << show->Err();
}

// Flags without a window flag: the "/S" show, full screen until a click, one copy at a time.
TEST_F(HackRun, WithoutAWindowFlagRunsFullScreenUntilAClickOneCopyAtATime) {
  auto show = Start({"--fps", "--shells", "5"});
  const std::vector<std::uint32_t> windows = TopLevelsOnceShown(*show);
  ASSERT_EQ(windows.size(), 1u) << show->Err();
  EXPECT_EQ(x.Geometry(windows.front()), x.Geometry(x.Root()));

  auto second = Start({"-fps"});
  EXPECT_EQ(second->WaitExit(kFirstPicture), 0) << second->Err();
  EXPECT_EQ(second->Err(), "");

  const auto click = test::Run(
      {"xdotool", "mousemove", "--window", std::to_string(windows.front()), "100", "100", "click", "1"});
  ASSERT_EQ(click.status, 0) << click.err;
  EXPECT_EQ(show->WaitExit(kFirstPicture), 0) << show->Err() << x.Describe();
}

}  // namespace
}  // namespace lv
