// The built program run as a screen-saver host runs a hack: the test makes the host's window
// itself on the X server the tests run under, starts the program on it the ways the hosts do,
// and looks at the result from the X server's side: pixels, windows, their properties, the
// messages on the root window, the end on SIGTERM. Also the flag mode's full screen and its
// window of its own, ended by the pointer and the keyboard through xdotool, the settings file
// reaching the show, and command lines that once went on to Qt.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/files.h"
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

// A hack's picture within 3 s, its end within 100 ms of SIGTERM (a second here: the machine is
// shared). Following a resize gets the same time as starting.
constexpr auto kFirstPicture = 3s;
constexpr auto kEndOnSigterm = 1s;
// Long enough for a program that ends on an input to have ended.
constexpr auto kRunsOn = 1500ms;
constexpr Box kHostPlace{0, 0, 320, 240};
constexpr Box kOtherPlace{400, 0, 320, 240};

class HackRun : public test::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    ASSERT_TRUE(x.Ok()) << "no X server: run under xvfb-run";
    // Qt warns on standard error about a missing or open runtime folder; a hack writes nothing.
    fs::create_directories(dir / "runtime");
    fs::permissions(dir / "runtime", fs::perms::owner_all, fs::perm_options::replace);
    fs::create_directories(dir / "config");
  }

  std::unique_ptr<Program> Start(const Argv& args,
                                 std::optional<std::uint32_t> xscreensaverWindow = {}) {
    std::vector<std::pair<std::string, std::string>> with{
        {"QT_QPA_PLATFORM", "xcb"},
        {"XDG_RUNTIME_DIR", (dir / "runtime").string()},
        {"XDG_CONFIG_HOME", (dir / "config").string()}};
    if (xscreensaverWindow) with.emplace_back("XSCREENSAVER_WINDOW", Hex(*xscreensaverWindow));
    Argv argv{LUMIVANE_EXE};
    argv.insert(argv.end(), args.begin(), args.end());
    auto program = std::make_unique<Program>(
        argv, test::Environment({"XSCREENSAVER_WINDOW", "QT_SCALE_FACTOR"}, with));
    EXPECT_GT(program->Pid(), 0) << program->Err();
    return program;
  }

  // The options dialog's settings file, as it would have saved it.
  void WriteSettings(const std::string& lines) {
    test::Spit(dir / "config" / "Lumivane2.ini", "[Option]\n" + lines);
  }

  // The mapped top-level windows the program made, once there are any.
  std::vector<std::uint32_t> TopLevelsOnceShown(Program& program) {
    std::vector<std::uint32_t> windows;
    test::WaitUntil(
        [&] {
          windows = x.TopLevelsOf(static_cast<std::uint32_t>(program.Pid()));
          return !windows.empty() || !program.Running();
        },
        kFirstPicture);
    return windows;
  }

  bool ShowsOn(std::uint32_t window, Program& program, Box box = {}) {
    return test::WaitUntil([&] { return x.LitPixels(window, box) > 0 || !program.Running(); },
                           kFirstPicture) &&
           program.Running();
  }

  // Whether the program ends with status 0 after the input, or runs on.
  bool EndsAfter(Program& program, std::uint32_t window, const std::string& input) {
    if (input == "close") {
      // Nothing may touch the window after the request: it may be gone at once.
      x.RequestClose(window);
    } else if (input == "SIGTERM") {
      EXPECT_TRUE(program.Signal(SIGTERM));
    } else {
      Argv xdotool{"xdotool", "mousemove", "--window", std::to_string(window), "100", "100"};
      if (input == "click") {
        xdotool.insert(xdotool.end(), {"click", "1"});
      } else {
        xdotool.insert(xdotool.end(), {"key", input});
      }
      const auto sent = test::Run(xdotool);
      EXPECT_EQ(sent.status, 0) << sent.err;
    }
    const auto status = program.WaitExit(kRunsOn);
    EXPECT_TRUE(!status || *status == 0) << "status " << *status << ": " << program.Err();
    return status.has_value();
  }

  test::XClient x;
};

// How a host names its window, and the settings dialog's preview, which passes both flags
// while the variable names another window.
struct Launch {
  const char* name;
  Argv (*args)(std::uint32_t host);
  bool variableNamesHost;   // XSCREENSAVER_WINDOW is the host's window
  bool variableNamesOther;  // XSCREENSAVER_WINDOW is another window, which must stay black
};

const Launch kLaunches[] = {
    {"WindowIdInHex",
     [](std::uint32_t h) {
       return Argv{"--window-id", Hex(h)};
     },
     false, false},
    {"WindowIdInDecimalWithOneDash",
     [](std::uint32_t h) {
       return Argv{"-window-id", std::to_string(h)};
     },
     false, false},
    {"RootWithTheHostsVariable", [](std::uint32_t) { return Argv{"--root"}; }, true, false},
    {"PreviewWithBothFlags",
     [](std::uint32_t h) {
       return Argv{"-root", "-window-id", Hex(h)};
     },
     false, true},
};

class DrawsOnTheHostsWindow : public HackRun, public ::testing::WithParamInterface<Launch> {};

TEST_P(DrawsOnTheHostsWindow, InAPlainChildOfItsOwnAndEndsOnSigterm) {
  const Launch& launch = GetParam();
  const std::uint32_t host = x.MakeWindow(kHostPlace);
  const std::uint32_t other = x.MakeWindow(kOtherPlace);
  std::optional<std::uint32_t> variable;
  if (launch.variableNamesHost) variable = host;
  if (launch.variableNamesOther) variable = other;
  const std::vector<std::uint32_t> topLevels = x.MappedTopLevels();
  x.WatchRoot();
  auto hack = Start(launch.args(host), variable);

  ASSERT_TRUE(ShowsOn(host, *hack)) << "nothing drawn; " << hack->Err();
  EXPECT_EQ(x.LitPixels(other), 0);
  const std::vector<std::uint32_t> children = x.Children(host);
  ASSERT_EQ(children.size(), 1u);
  EXPECT_EQ(x.Geometry(children.front()), (Box{0, 0, 320, 240}));
  EXPECT_TRUE(x.Viewable(children.front()));
  // Nothing of a top-level window: no window of its own beside the host's, no property on the
  // child, no word to a window manager.
  EXPECT_EQ(x.MappedTopLevels(), topLevels);
  EXPECT_EQ(x.Properties(children.front()), std::vector<std::string>{});
  EXPECT_EQ(x.RootMessages(), std::vector<std::string>{});

  ASSERT_TRUE(hack->Signal(SIGTERM));
  EXPECT_EQ(hack->WaitExit(kEndOnSigterm), 0);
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
  ASSERT_EQ(children.size(), 1u);
  EXPECT_EQ(x.Properties(children.front()), std::vector<std::string>{});
}

// Without its window the show has nowhere to go: a window the X server does not know is one
// line and status 1 (the host restarts a hack that fails), a window the host destroys ends it.
TEST_F(HackRun, EndsWithoutItsWindow) {
  const std::uint32_t host = x.MakeWindow(kHostPlace);
  x.Destroy(host);
  auto missing = Start({"--window-id", Hex(host)});
  EXPECT_EQ(missing->WaitExit(kFirstPicture), 1);
  EXPECT_EQ(
      missing->Err(),
      "lumivane: the show cannot start: graphics: the X server has no window " + Hex(host) + "\n");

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

  const auto click = test::Run(
      {"xdotool", "mousemove", "--window", std::to_string(host), "160", "120", "click", "1"});
  ASSERT_EQ(click.status, 0) << click.err;
  EXPECT_TRUE(test::WaitUntil([&] { return x.Pressed(host); }, kFirstPicture))
      << "the press did not reach the host's window; " << x.Describe();
  EXPECT_TRUE(hack->Running());
}

// Without the host's variable, --root draws where the root's own picture shows: in a window
// of the root, kept from any window manager, below every other window.
TEST_F(HackRun, RootAloneDrawsBelowEveryOtherWindow) {
  const std::vector<std::uint32_t> before = x.MappedTopLevels();
  auto hack = Start({"--root"});
  std::vector<std::uint32_t> mine;
  test::WaitUntil(
      [&] {
        mine.clear();
        for (const std::uint32_t w : x.MappedTopLevels())
          if (std::find(before.begin(), before.end(), w) == before.end()) mine.push_back(w);
        return !mine.empty() || !hack->Running();
      },
      kFirstPicture);
  ASSERT_EQ(mine.size(), 1u) << hack->Err();
  EXPECT_TRUE(x.OverrideRedirect(mine.front()));
  EXPECT_EQ(x.Properties(mine.front()), std::vector<std::string>{});
  EXPECT_EQ(x.Geometry(mine.front()), x.Geometry(x.Root()));
  EXPECT_EQ(x.MappedTopLevels().front(), mine.front());
  EXPECT_TRUE(ShowsOn(mine.front(), *hack));
}

// --window: a top-level window of its own, to try the show out, which follows its own size.
TEST_F(HackRun, WindowOfItsOwnFollowsItsSize) {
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
}

// What ends a show that has a window of its own: the flag mode's full screen ends on a click
// or any key, "/S" on a click alone, --window on Esc, q or a close request; each on SIGTERM.
// None writes anything.
struct Input {
  Argv args;
  std::string input;  // an xdotool key name, "click" or "close"
  bool ends;
};

std::string InputName(const ::testing::TestParamInfo<Input>& row) {
  std::string name;
  for (const std::string& a : row.param.args) name += a + "_";
  name += row.param.input;
  std::replace_if(
      name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
  return name;
}

class EndsOn : public HackRun, public ::testing::WithParamInterface<Input> {};

TEST_P(EndsOn, ItsInputAndRunsOnAfterAnyOther) {
  const Input& c = GetParam();
  auto show = Start(c.args);
  const std::vector<std::uint32_t> windows = TopLevelsOnceShown(*show);
  ASSERT_EQ(windows.size(), 1u) << show->Err();
  ASSERT_TRUE(ShowsOn(windows.front(), *show)) << show->Err();
  EXPECT_EQ(EndsAfter(*show, windows.front(), c.input), c.ends) << show->Err();
  if (!c.ends) {
    EXPECT_TRUE(EndsAfter(*show, windows.front(), "close")) << show->Err();
  }
  EXPECT_EQ(show->Out() + show->Err(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EndsOn,
    ::testing::Values(Input{{"--fps"}, "click", true}, Input{{"--fps"}, "a", true},
                      Input{{"-shells", "5"}, "Escape", true}, Input{{"/S"}, "click", true},
                      Input{{"/S"}, "a", false}, Input{{"/S"}, "Escape", false},
                      Input{{"--window"}, "Escape", true}, Input{{"--window"}, "q", true},
                      Input{{"--window"}, "close", true}, Input{{"--window"}, "a", false},
                      Input{{"--fps"}, "SIGTERM", true}, Input{{"/S"}, "SIGTERM", true}),
    InputName);

// Flags without a window flag: the "/S" show, full screen, one copy at a time.
TEST_F(HackRun, WithoutAWindowFlagRunsFullScreenOneCopyAtATime) {
  auto show = Start({"--fps", "--shells", "5"});
  const std::vector<std::uint32_t> windows = TopLevelsOnceShown(*show);
  ASSERT_EQ(windows.size(), 1u) << show->Err();
  EXPECT_EQ(x.Geometry(windows.front()), x.Geometry(x.Root()));

  auto second = Start({"-fps"});
  EXPECT_EQ(second->WaitExit(kFirstPicture), 0) << second->Err();
  EXPECT_EQ(second->Err(), "lumivane: another copy is running\n");
  EXPECT_TRUE(EndsAfter(*show, windows.front(), "click")) << x.Describe();
}

// The options dialog's settings reach the show wherever it runs, a flag wins over them, and
// xscreensaver's pane (--no-settings-file) leaves them out. A display method the dialog cannot
// store (C1 = 4) makes that visible: the show says so, and in a host's small window, where the
// overlay is left out, draws nothing at all.
struct FromTheFile {
  const char* name;
  Argv (*args)(std::uint32_t host);
  bool variableNamesHost;
  bool readsTheFile;
};

const FromTheFile kFromTheFile[] = {
    {"WindowId",
     [](std::uint32_t h) {
       return Argv{"--window-id", Hex(h)};
     },
     false, true},
    {"Root", [](std::uint32_t) { return Argv{"--root"}; }, true, true},
    {"FlagWins",
     [](std::uint32_t h) {
       return Argv{"-window-id", Hex(h), "-method", "easy"};
     },
     false, false},
    {"PaneLeavesTheFileOut",
     [](std::uint32_t) {
       return Argv{"--root", "--no-settings-file"};
     },
     true, false},
};

class SettingsFile : public HackRun, public ::testing::WithParamInterface<FromTheFile> {};

TEST_P(SettingsFile, ReachesTheShowUnlessAFlagOrThePaneSaysOtherwise) {
  const FromTheFile& c = GetParam();
  WriteSettings("C1=4\n");
  const std::uint32_t host = x.MakeWindow(kHostPlace);
  std::optional<std::uint32_t> variable;
  if (c.variableNamesHost) variable = host;
  auto hack = Start(c.args(host), variable);
  if (c.readsTheFile) {
    std::this_thread::sleep_for(kRunsOn);
    EXPECT_TRUE(hack->Running()) << hack->Err();
    EXPECT_EQ(x.LitPixels(host), 0);
    EXPECT_EQ(hack->Err(),
              "lumivane: setting C1 = 4 names no display method (0..3); only the overlay is "
              "drawn\n");
  } else {
    EXPECT_TRUE(ShowsOn(host, *hack)) << hack->Err();
    EXPECT_EQ(hack->Err(), "");
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, SettingsFile, ::testing::ValuesIn(kFromTheFile),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(HackRun, TheFullScreenFlagModeReadsTheSettingsFileToo) {
  WriteSettings("C1=4\n");
  auto show = Start({"--seed", "7"});
  const std::vector<std::uint32_t> windows = TopLevelsOnceShown(*show);
  ASSERT_EQ(windows.size(), 1u) << show->Err();
  const std::string said =
      "lumivane: setting C1 = 4 names no display method (0..3); only the overlay is drawn\n";
  EXPECT_TRUE(test::WaitUntil([&] { return show->Err() == said; }, kFirstPicture)) << show->Err();
  EXPECT_TRUE(EndsAfter(*show, windows.front(), "click"));
}

// Command lines whose words Qt once took for its own options (-visual crashed it, -platform
// and -display sent it elsewhere): the words are the program's, and the show runs and ends as
// its own rules say.
struct QtWords {
  const char* name;
  Argv args;
  bool onHostsWindow;  // --root with XSCREENSAVER_WINDOW: drawn there, ended by SIGTERM
  std::string end;     // else what ends its own window: "click" or "Escape"
};

class NoWordForQt : public HackRun, public ::testing::WithParamInterface<QtWords> {};

TEST_P(NoWordForQt, TheShowRunsAndEndsByItsOwnRules) {
  const QtWords& c = GetParam();
  const std::uint32_t host = x.MakeWindow(kHostPlace);
  auto show = Start(c.args, c.onHostsWindow ? std::optional<std::uint32_t>(host) : std::nullopt);
  if (c.onHostsWindow) {
    ASSERT_TRUE(ShowsOn(host, *show)) << show->Err();
    ASSERT_TRUE(show->Signal(SIGTERM));
    EXPECT_EQ(show->WaitExit(kEndOnSigterm), 0);
  } else {
    const std::vector<std::uint32_t> windows = TopLevelsOnceShown(*show);
    ASSERT_EQ(windows.size(), 1u) << show->Err();
    EXPECT_TRUE(ShowsOn(windows.front(), *show)) << show->Err();
    EXPECT_TRUE(EndsAfter(*show, windows.front(), c.end));
  }
  EXPECT_EQ(show->Err(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NoWordForQt,
    ::testing::Values(QtWords{"WindowVisual", {"--window", "--visual", "5"}, false, "Escape"},
                      QtWords{"OneDashVisualWindow", {"-visual", "5", "--window"}, false, "q"},
                      QtWords{"RootVisual", {"--root", "--visual", "5"}, true, ""},
                      QtWords{"OneDashRootVisual", {"-root", "-visual", "7"}, true, ""},
                      QtWords{"FullScreenVisual", {"--visual", "5"}, false, "click"},
                      QtWords{"SaverPlatform", {"/S", "-platform", "minimal"}, false, "click"},
                      QtWords{"SaverDisplay", {"/S", "-display", ":999"}, false, "click"}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace lv
