// The built program run as the screen-saver host runs it, each test with a settings folder and
// a runtime folder (home of the single-instance lock) of its own. Windows are found and
// clicked with xdotool on the X server the tests run under (xvfb-run).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace lv {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Args = std::vector<std::string>;
using Clock = std::chrono::steady_clock;

// A program that ends "at once" has long ended by then; a window has long appeared.
constexpr auto kAtOnce = 5s;
constexpr auto kWindowWait = 20s;

// Centres of the dialog's buttons, in pixels from its top left corner.
constexpr const char* kOkButton = "224 236";
constexpr const char* kCancelButton = "304 236";

std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string Xdotool(const std::string& args) {
  std::string out;
  if (FILE* pipe = ::popen(("xdotool " + args + " 2>/dev/null").c_str(), "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    ::pclose(pipe);
  }
  return out;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

class Program {
 public:
  Program(const Args& args, const std::vector<std::string>& env, const fs::path& errors)
      : errors_(errors) {
    std::vector<std::string> argv{LUMIVANE_EXE};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> argp;
    for (auto& a : argv) argp.push_back(a.data());
    argp.push_back(nullptr);
    std::vector<std::string> envCopy = env;
    std::vector<char*> envp;
    for (auto& e : envCopy) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (::posix_spawn(&pid_, argp[0], &files, nullptr, argp.data(), envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&files);
  }
  ~Program() {
    if (Running()) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  pid_t pid() const { return pid_; }
  bool Running() {
    if (pid_ < 0 || status_) return false;
    int raw = 0;
    if (::waitpid(pid_, &raw, WNOHANG) != pid_) return true;
    status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    return false;
  }
  // The exit status once the program has ended within the limit, else nothing.
  std::optional<int> WaitExit(std::chrono::milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    while (Running() && Clock::now() < deadline) std::this_thread::sleep_for(20ms);
    return status_;
  }
  std::string Errors() const { return Slurp(errors_); }

 private:
  pid_t pid_ = -1;
  std::optional<int> status_;
  fs::path errors_;
};

class StartupRun : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    home = fs::temp_directory_path() / ("lumivane-run-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(home);
    fs::create_directories(home / "config");
    fs::create_directories(home / "runtime");
    fs::permissions(home / "runtime", fs::perms::owner_all, fs::perm_options::replace);
  }
  void TearDown() override { fs::remove_all(home); }

  // Without a display the program cannot open a window at all: Qt on xcb would abort.
  std::unique_ptr<Program> Start(const Args& args, bool withDisplay = true) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
      const std::string entry = *e;
      const std::string name = entry.substr(0, entry.find('='));
      if (name == "XDG_CONFIG_HOME" || name == "XDG_RUNTIME_DIR" || name == "QT_QPA_PLATFORM")
        continue;
      if (!withDisplay && (name == "DISPLAY" || name == "WAYLAND_DISPLAY")) continue;
      env.push_back(entry);
    }
    env.push_back("XDG_CONFIG_HOME=" + (home / "config").string());
    env.push_back("XDG_RUNTIME_DIR=" + (home / "runtime").string());
    if (withDisplay) env.push_back("QT_QPA_PLATFORM=xcb");
    auto program =
        std::make_unique<Program>(args, env, home / ("errors-" + std::to_string(++started_)));
    EXPECT_GT(program->pid(), 0) << "cannot start " << LUMIVANE_EXE;
    return program;
  }

  // The visible windows of the program that match the criteria, once there are any; nothing
  // when the program ends first or none appears in time.
  static std::vector<std::string> WaitForWindows(Program& program, const std::string& criteria) {
    const auto deadline = Clock::now() + kWindowWait;
    while (Clock::now() < deadline && program.Running()) {
      const auto found = Lines(Xdotool("search --all --onlyvisible --pid " +
                                       std::to_string(program.pid()) + " " + criteria));
      if (!found.empty()) return found;
      std::this_thread::sleep_for(100ms);
    }
    return {};
  }
  static std::optional<std::string> WaitForDialog(Program& program) {
    const auto found = WaitForWindows(program, "--name '^Lumivane Plus Option$'");
    if (found.empty()) return std::nullopt;
    return found.front();
  }
  static void Click(const std::string& window, const char* where) {
    Xdotool("mousemove --window " + window + " " + where + " click 1");
  }

  fs::path SettingsFile() const { return home / "config" / "Lumivane2.ini"; }

  fs::path home;
  int started_ = 0;
};

class EndsAtOnce : public StartupRun, public ::testing::WithParamInterface<Args> {};

TEST_P(EndsAtOnce, WithStatusZeroAndNoWindow) {
  auto program = Start(GetParam(), /*withDisplay=*/false);
  EXPECT_EQ(program->WaitExit(kAtOnce), 0) << program->Errors();
  EXPECT_EQ(program->Errors(), "");
}

INSTANTIATE_TEST_SUITE_P(Preview, EndsAtOnce, ::testing::Values(Args{"/P"}, Args{"/p", "1234"}));

class NeedsADisplay : public StartupRun, public ::testing::WithParamInterface<Args> {};

TEST_P(NeedsADisplay, AndSaysSoInOneLineInsteadOfAborting) {
  auto program = Start(GetParam(), /*withDisplay=*/false);
  EXPECT_EQ(program->WaitExit(kAtOnce), 1) << program->Errors();
  EXPECT_EQ(program->Errors(), "lumivane: cannot open the display (is DISPLAY set?)\n");
}

INSTANTIATE_TEST_SUITE_P(SaverAndDialog, NeedsADisplay, ::testing::Values(Args{"/S"}, Args{}));

class OpensTheDialog : public StartupRun, public ::testing::WithParamInterface<Args> {};

TEST_P(OpensTheDialog, AndCancelEndsItWithoutWriting) {
  auto program = Start(GetParam());
  const auto dialog = WaitForDialog(*program);
  ASSERT_TRUE(dialog) << "no dialog; status " << program->WaitExit(0ms).value_or(-1) << ": "
                      << program->Errors();
  Click(*dialog, kCancelButton);
  EXPECT_EQ(program->WaitExit(kAtOnce), 0) << program->Errors();
  EXPECT_FALSE(fs::exists(SettingsFile()));
}

INSTANTIATE_TEST_SUITE_P(Configure, OpensTheDialog,
                         ::testing::Values(Args{}, Args{"/c"}, Args{"-S"}, Args{"x"}));

TEST_F(StartupRun, OkInTheUntouchedFirstDialogStoresTheDialogsDefaults) {
  auto program = Start({});
  const auto dialog = WaitForDialog(*program);
  ASSERT_TRUE(dialog) << program->Errors();
  Click(*dialog, kOkButton);
  ASSERT_EQ(program->WaitExit(kAtOnce), 0) << program->Errors();
  EXPECT_EQ(Slurp(SettingsFile()), "[Option]\nO1=20\nO2=50\nO3=12\nO4=40\nC1=2\nC2=1\nC3=1\n");
}

class RunsTheSaver : public StartupRun, public ::testing::WithParamInterface<Args> {};

TEST_P(RunsTheSaver, FullScreenUntilAClick) {
  auto program = Start(GetParam());
  const auto windows = WaitForWindows(*program, "");
  ASSERT_FALSE(windows.empty()) << "no saver window; status " << program->WaitExit(0ms).value_or(-1)
                                << ": " << program->Errors();
  const auto screen = Lines(Xdotool("getdisplaygeometry"));
  ASSERT_EQ(screen.size(), 1u);
  std::optional<std::string> fullScreen;
  for (const auto& w : windows) {
    const std::string shell = Xdotool("getwindowgeometry --shell " + w);
    const auto width = shell.find("WIDTH=");
    const auto height = shell.find("HEIGHT=");
    if (width == std::string::npos || height == std::string::npos) continue;
    const std::string size = shell.substr(width + 6, shell.find('\n', width) - width - 6) + " " +
                             shell.substr(height + 7, shell.find('\n', height) - height - 7);
    if (size == screen.front()) fullScreen = w;
  }
  ASSERT_TRUE(fullScreen) << "no window covers the screen (" << screen.front() << ")";
  Click(*fullScreen, "100 100");
  EXPECT_EQ(program->WaitExit(kAtOnce), 0) << program->Errors();
}

INSTANTIATE_TEST_SUITE_P(Saver, RunsTheSaver,
                         ::testing::Values(Args{"/s"}, Args{"/S"}, Args{"/S:1234"}));

TEST_F(StartupRun, ASecondCopyEndsAtOnceWhateverItIsAsked) {
  auto first = Start({});
  const auto dialog = WaitForDialog(*first);
  ASSERT_TRUE(dialog) << first->Errors();

  for (const Args& args :
       {Args{}, Args{"/c"}, Args{"/S"}, Args{"/s", "1234"}, Args{"/P"}, Args{"x"}}) {
    auto second = Start(args, /*withDisplay=*/false);
    EXPECT_EQ(second->WaitExit(kAtOnce), 0) << ::testing::PrintToString(args) << second->Errors();
  }

  Click(*dialog, kCancelButton);
  EXPECT_EQ(first->WaitExit(kAtOnce), 0) << first->Errors();
}

}  // namespace
}  // namespace lv
