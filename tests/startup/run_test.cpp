// The built program run as the screen-saver host runs it, each test with a settings folder and
// a runtime folder (home of the single-instance lock) of its own. Windows are found and
// clicked with xdotool on the X server the tests run under (xvfb-run).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/program.h"
#include "support/temp_dir.h"

namespace lv {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test::Argv;
using test::Program;
using test::Slurp;
using Args = Argv;  // what follows the program's path

// A program that ends "at once" has long ended by then; a window has long appeared.
constexpr auto kAtOnce = 5s;
constexpr auto kWindowWait = 20s;

// Pixels from a window's top left corner; the buttons' are their centres in the dialog.
struct Where {
  const char* x;
  const char* y;
};
constexpr Where kOkButton{"224", "340"};
constexpr Where kCancelButton{"304", "340"};

// xdotool's standard output; "search" fails when nothing matches, which is no output too.
std::string Xdotool(Argv args) {
  args.insert(args.begin(), "xdotool");
  return test::Run(args, test::Environment(), kAtOnce).out;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

// Readable test names for argument lists: {"/p", "1234"} is slash_p_1234, {} is none.
std::string NameOf(const ::testing::TestParamInfo<Args>& row) {
  std::string name;
  for (const std::string& arg : row.param) {
    if (!name.empty()) name += '_';
    for (const char c : arg) {
      if (std::isalnum(static_cast<unsigned char>(c))) {
        name += c;
      } else if (c == '/') {
        name += "slash_";
      } else if (c == '-') {
        name += "dash_";
      } else {
        name += '_';
      }
    }
  }
  return name.empty() ? "none" : name;
}

class StartupRun : public test::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    fs::create_directories(dir / "config");
    fs::create_directories(dir / "runtime");
    fs::permissions(dir / "runtime", fs::perms::owner_all, fs::perm_options::replace);
  }

  // Without a display the program cannot open a window at all: Qt on xcb would abort.
  // `instead` replaces the test's own folders in the environment.
  std::unique_ptr<Program> Start(
      const Args& args, bool withDisplay = true,
      const std::vector<std::pair<std::string, std::string>>& instead = {}) {
    std::vector<std::string> without{"QT_QPA_PLATFORM"};
    if (!withDisplay) without.insert(without.end(), {"DISPLAY", "WAYLAND_DISPLAY"});
    std::vector<std::pair<std::string, std::string>> with{
        {"XDG_CONFIG_HOME", (dir / "config").string()},
        {"XDG_RUNTIME_DIR", (dir / "runtime").string()}};
    for (const auto& replaced : instead) {
      std::erase_if(with, [&](const auto& entry) { return entry.first == replaced.first; });
      with.push_back(replaced);
    }
    if (withDisplay) with.emplace_back("QT_QPA_PLATFORM", "xcb");
    Argv argv{LUMIVANE_EXE};
    argv.insert(argv.end(), args.begin(), args.end());
    auto program = std::make_unique<Program>(argv, test::Environment(without, with));
    EXPECT_GT(program->Pid(), 0) << program->Err();
    return program;
  }

  // The visible windows of the program that match the criteria, once there are any; nothing
  // when the program ends first or none appears in time.
  static std::vector<std::string> WaitForWindows(Program& program, const Argv& criteria) {
    std::vector<std::string> found;
    test::WaitUntil(
        [&] {
          Argv search{"search", "--all", "--onlyvisible", "--pid", std::to_string(program.Pid())};
          search.insert(search.end(), criteria.begin(), criteria.end());
          found = Lines(Xdotool(search));
          return !found.empty() || !program.Running();
        },
        kWindowWait);
    return found;
  }
  static std::optional<std::string> WaitForDialog(Program& program) {
    const auto found = WaitForWindows(program, {"--name", "^Lumivane Plus (Option|Settings)$"});
    if (found.empty()) return std::nullopt;
    return found.front();
  }
  static void Click(const std::string& window, Where where) {
    Xdotool({"mousemove", "--window", window, where.x, where.y, "click", "1"});
  }

  fs::path SettingsFile() const { return dir / "config" / "Lumivane2.ini"; }
};

class EndsAtOnce : public StartupRun, public ::testing::WithParamInterface<Args> {};

TEST_P(EndsAtOnce, WithStatusZeroAndNoWindow) {
  auto program = Start(GetParam(), /*withDisplay=*/false);
  EXPECT_EQ(program->WaitExit(kAtOnce), 0) << program->Err();
  EXPECT_EQ(program->Err(), "");
}

INSTANTIATE_TEST_SUITE_P(Preview, EndsAtOnce, ::testing::Values(Args{"/P"}, Args{"/p", "1234"}),
                         NameOf);

// A display that is not set or does not answer: one line of ours, naming what was tried, and
// nothing of Qt's before it. No one runs an X server at :7913 or a compositor at nowhere-7913.
struct NoDisplay {
  const char* name;
  Args args;
  std::vector<std::pair<std::string, std::string>> variables;
  std::string said;  // "RUNTIME" stands for the test's runtime folder
};

class NeedsADisplay : public StartupRun, public ::testing::WithParamInterface<NoDisplay> {};

TEST_P(NeedsADisplay, AndSaysWhatItTriedInOneLineInsteadOfAborting) {
  const NoDisplay& c = GetParam();
  auto program = Start(c.args, /*withDisplay=*/false, c.variables);
  EXPECT_EQ(program->WaitExit(kAtOnce), 1) << program->Err();
  std::string said = c.said;
  if (const auto at = said.find("RUNTIME"); at != std::string::npos)
    said.replace(at, 7, (dir / "runtime").string());
  EXPECT_EQ(program->Err(), said);
}

const std::vector<std::pair<std::string, std::string>> kNowhere{
    {"DISPLAY", ":7913"}, {"WAYLAND_DISPLAY", "nowhere-7913"}};
const std::string kNoneAnswers =
    "lumivane: cannot open a display: no X server answers at DISPLAY=:7913; nothing answers at "
    "WAYLAND_DISPLAY=nowhere-7913 in RUNTIME\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, NeedsADisplay,
    ::testing::Values(
        NoDisplay{"SaverUnset",
                  {"/S"},
                  {},
                  "lumivane: cannot open a display: DISPLAY and WAYLAND_DISPLAY are not set\n"},
        NoDisplay{"DialogUnset",
                  {},
                  {},
                  "lumivane: cannot open a display: DISPLAY and WAYLAND_DISPLAY are not set\n"},
        NoDisplay{"SaverNowhere", {"/S"}, kNowhere, kNoneAnswers},
        NoDisplay{"DialogNowhere", {}, kNowhere, kNoneAnswers},
        NoDisplay{"X11FullScreenNowhere",
                  {"--fullscreen"},
                  {{"DISPLAY", ":7913"}},
                  "lumivane: cannot open a display: no X server answers at DISPLAY=:7913; "
                  "WAYLAND_DISPLAY is not set\n"},
        NoDisplay{"WaylandFullScreenNowhere",
                  {"--fullscreen"},
                  {{"WAYLAND_DISPLAY", "nowhere-7913"}},
                  "lumivane: cannot connect to the Wayland display nowhere-7913 in RUNTIME: No "
                  "such file or directory\n"}),
    [](const auto& c) { return std::string(c.param.name); });

class OpensTheDialog : public StartupRun, public ::testing::WithParamInterface<Args> {};

TEST_P(OpensTheDialog, AndCancelEndsItWithoutWriting) {
  auto program = Start(GetParam());
  const auto dialog = WaitForDialog(*program);
  ASSERT_TRUE(dialog) << "no dialog; status " << program->WaitExit(0ms).value_or(-1) << ": "
                      << program->Err();
  Click(*dialog, kCancelButton);
  EXPECT_EQ(program->WaitExit(kAtOnce), 0) << program->Err();
  EXPECT_FALSE(fs::exists(SettingsFile()));
}

INSTANTIATE_TEST_SUITE_P(Configure, OpensTheDialog,
                         ::testing::Values(Args{}, Args{"/c"}, Args{"-S"}, Args{"x"},
                                           Args{"-rooted"}),
                         NameOf);

TEST_F(StartupRun, OkInTheUntouchedFirstDialogStoresTheDialogsDefaults) {
  auto program = Start({});
  const auto dialog = WaitForDialog(*program);
  ASSERT_TRUE(dialog) << program->Err();
  Click(*dialog, kOkButton);
  ASSERT_EQ(program->WaitExit(kAtOnce), 0) << program->Err();
  EXPECT_EQ(Slurp(SettingsFile()),
            "[Option]\nO1=20\nO2=50\nO3=12\nO4=40\nC1=2\nC2=1\nC3=1\n\n"
            "[Choices]\npalette=standard\nclock=0\nmonitors=each\n");
}

class RunsTheSaver : public StartupRun, public ::testing::WithParamInterface<Args> {};

TEST_P(RunsTheSaver, FullScreenUntilAClick) {
  auto program = Start(GetParam());
  const auto windows = WaitForWindows(*program, {});
  ASSERT_FALSE(windows.empty()) << "no saver window; status " << program->WaitExit(0ms).value_or(-1)
                                << ": " << program->Err();
  const auto screen = Lines(Xdotool({"getdisplaygeometry"}));
  ASSERT_EQ(screen.size(), 1u);
  std::optional<std::string> fullScreen;
  for (const auto& w : windows) {
    const std::string shell = Xdotool({"getwindowgeometry", "--shell", w});
    const auto width = shell.find("WIDTH=");
    const auto height = shell.find("HEIGHT=");
    if (width == std::string::npos || height == std::string::npos) continue;
    const std::string size = shell.substr(width + 6, shell.find('\n', width) - width - 6) + " " +
                             shell.substr(height + 7, shell.find('\n', height) - height - 7);
    if (size == screen.front()) fullScreen = w;
  }
  ASSERT_TRUE(fullScreen) << "no window covers the screen (" << screen.front() << ")";
  Click(*fullScreen, Where{"100", "100"});
  EXPECT_EQ(program->WaitExit(kAtOnce), 0) << program->Err();
}

INSTANTIATE_TEST_SUITE_P(Saver, RunsTheSaver,
                         ::testing::Values(Args{"/s"}, Args{"/S"}, Args{"/S:1234"}), NameOf);

TEST_F(StartupRun, ASecondCopyEndsAtOnceSayingSoWhateverItIsAsked) {
  auto first = Start({});
  const auto dialog = WaitForDialog(*first);
  ASSERT_TRUE(dialog) << first->Err();

  for (const Args& args : {Args{}, Args{"/c"}, Args{"/S"}, Args{"/s", "1234"}, Args{"/P"},
                           Args{"x"}, Args{"--fps"}, Args{"-shells", "50"}}) {
    auto second = Start(args, /*withDisplay=*/false);
    EXPECT_EQ(second->WaitExit(kAtOnce), 0) << ::testing::PrintToString(args) << second->Err();
    EXPECT_EQ(second->Err(), "lumivane: another copy is running\n")
        << ::testing::PrintToString(args);
  }

  Click(*dialog, kCancelButton);
  EXPECT_EQ(first->WaitExit(kAtOnce), 0) << first->Err();
}

// A settings file that would block any reader: the saver says so in one line and runs the
// show with its defaults.
TEST_F(StartupRun, TheSaverOnASettingsFileItCannotReadSaysSoAndRunsWithItsDefaults) {
  ASSERT_EQ(::mkfifo(SettingsFile().c_str(), 0600), 0);
  auto program = Start({"/S"});
  const auto windows = WaitForWindows(*program, {});
  ASSERT_FALSE(windows.empty()) << "no saver window; status " << program->WaitExit(0ms).value_or(-1)
                                << ": " << program->Err();
  EXPECT_EQ(program->Err(), "lumivane: cannot read the settings file " + SettingsFile().string() +
                                ": it is a FIFO, not a regular file; using the defaults\n");
  Click(windows.front(), Where{"100", "100"});
  EXPECT_EQ(program->WaitExit(kAtOnce), 0) << program->Err();
}

// A runtime folder that is gone (a session that ended) still keeps a second copy from running.
TEST_F(StartupRun, WithoutItsRuntimeFolderASecondCopyStillEndsAtOnce) {
  const std::vector<std::pair<std::string, std::string>> gone{
      {"XDG_RUNTIME_DIR", (dir / "gone").string()}, {"TMPDIR", dir.string()}};
  auto first = Start({}, true, gone);
  const auto dialog = WaitForDialog(*first);
  ASSERT_TRUE(dialog) << first->Err();
  auto second = Start({"/S"}, false, gone);
  EXPECT_EQ(second->WaitExit(kAtOnce), 0) << second->Err();
  EXPECT_EQ(second->Err(), "lumivane: another copy is running\n");
  Click(*dialog, kCancelButton);
  EXPECT_EQ(first->WaitExit(kAtOnce), 0) << first->Err();
}

}  // namespace
}  // namespace lv
