// The real xscreensaver daemon running the installed hack, on an X server of the test's own
// with two screens, for a user who has no ~/.xscreensaver yet: with the daemon running,
// `lumivane --add-to-xscreensaver` writes the file (a second run changes nothing); activated,
// the daemon, which reads the changed file by itself, starts one copy of ours on each screen,
// each drawing on the daemon's window there, both at once and for good; deactivated, it ends
// them.
//
// The daemon refuses to run hacks as root. Run as root (as CI is), the test makes a system
// user for it named lumivane-test-<the test's pid> and removes that user again; a user of that
// name whose test no longer runs is a leftover of a run that was killed, and goes first. Where
// it cannot make one, it skips and says why. Run as a normal user, the daemon runs as that
// user, beside whatever else of theirs runs: the test ends only processes that descend from it
// (it adopts the orphans of its own, see Descendants), each by its pid, and the server and the
// daemon end with the test even when it is killed.
//
// The daemon looks for a hack in its own folder before PATH, so with the package installed
// "lumivane" would be /usr/libexec/xscreensaver/lumivane; the test names its own copy by its
// path in the file, once the command has written it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "support/files.h"
#include "support/program.h"
#include "support/temp_dir.h"
#include "support/x_client.h"
#include "support/x_server.h"

namespace lv {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test::Argv;
using test::Program;

constexpr auto kStart = 10s;  // the daemon, then the hacks, on a shared machine
constexpr auto kFirstPicture = 5s;
constexpr auto kEnd = 5s;
constexpr auto kSteady = 2s;  // long enough for a hack that ends to be restarted

const fs::path kProgram = "usr/bin/lumivane";
constexpr std::string_view kUserPrefix = "lumivane-test-";

// A process as /proc shows it.
struct Proc {
  pid_t pid;
  pid_t parent;
  fs::path exe;
  char state;
};

std::optional<Proc> ReadProc(pid_t pid) {
  const fs::path dir = "/proc/" + std::to_string(pid);
  const std::string stat = test::Slurp(dir / "stat");
  const auto paren = stat.rfind(')');
  if (paren == std::string::npos || paren + 2 >= stat.size()) return std::nullopt;
  Proc p{pid, 0, "", stat[paren + 2]};
  std::istringstream(stat.substr(paren + 3)) >> p.parent;
  std::error_code unreadable;  // a process that ended, or another user's
  p.exe = fs::read_symlink(dir / "exe", unreadable);
  return p;
}

// The processes below this one. It adopts the orphans of its tree (the daemon leaves its hacks
// to whoever adopts them), so everything the test started, and everything they started, stays
// here and nothing else ever does.
std::vector<Proc> Descendants() {
  std::map<pid_t, Proc> all;
  for (const auto& e : fs::directory_iterator("/proc")) {
    const std::string name = e.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    if (const auto p = ReadProc(std::stoi(name))) all.emplace(p->pid, *p);
  }
  std::vector<Proc> found;
  for (const auto& [pid, p] : all) {
    pid_t up = p.parent;
    for (int depth = 0; up > 1 && up != ::getpid() && depth < 64; ++depth)
      up = all.count(up) ? all.at(up).parent : 0;
    if (up == ::getpid()) found.push_back(p);
  }
  return found;
}

// SIGKILL to a process still below this one when the signal goes: the pidfd holds the process
// itself, so a pid reused between the look and the signal is never hit.
void KillDescendant(pid_t pid) {
  const int fd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
  if (fd < 0) return;
  const auto now = Descendants();
  if (std::any_of(now.begin(), now.end(), [&](const Proc& p) { return p.pid == pid; }))
    ::syscall(SYS_pidfd_send_signal, fd, SIGKILL, nullptr, 0);
  ::close(fd);
}

// Ended: gone, or a zombie not yet reaped.
bool Ended(pid_t pid) {
  const auto p = ReadProc(pid);
  return !p || p->state == 'Z';
}

std::map<std::string, std::string> EnvironmentOf(pid_t pid) {
  std::map<std::string, std::string> env;
  std::istringstream in(test::Slurp("/proc/" + std::to_string(pid) + "/environ"));
  for (std::string entry; std::getline(in, entry, '\0');) {
    const auto eq = entry.find('=');
    if (eq != std::string::npos) env[entry.substr(0, eq)] = entry.substr(eq + 1);
  }
  return env;
}

class XScreenSaverDaemon : public test::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    if (!fs::exists("/usr/bin/xscreensaver") || !fs::exists("/usr/bin/xscreensaver-command"))
      GTEST_SKIP() << "xscreensaver is not installed (scripts/install-deps.sh installs it)";
    ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    // Readable by the test's user: the installed program, its home, its runtime folder.
    fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                             fs::perms::others_read | fs::perms::others_exec);
    const test::Result installed =
        test::Run({CMAKE_COMMAND, "--install", BUILD_DIR, "--prefix", "/usr"},
                  test::Environment({}, {{"DESTDIR", (dir / "root").string()}}));
    ASSERT_EQ(installed.status, 0) << installed.out << installed.err;
    ASSERT_NO_FATAL_FAILURE(MakeUser());
    if (IsSkipped()) return;
    ASSERT_NO_FATAL_FAILURE(StartServer());
    ASSERT_NO_FATAL_FAILURE(StartDaemon());
  }

  void TearDown() override {
    // The daemon ends its helper, which ends the hacks; whatever of the test's tree still runs
    // then is ended by its pid, and the orphans it adopted are reaped.
    if (daemon && daemon->Signal(SIGTERM)) daemon->WaitExit(kEnd);
    daemon.reset();
    const pid_t serverPid = server ? server->Pid() : -1;
    const auto leftovers = [&] {
      std::vector<pid_t> running;
      for (const Proc& p : Descendants())
        if (p.pid != serverPid && p.state != 'Z') running.push_back(p.pid);
      return running;
    };
    test::WaitUntil([&] { return leftovers().empty(); }, kEnd);
    for (const pid_t pid : leftovers()) KillDescendant(pid);
    for (const Proc& p : Descendants())
      if (p.pid != serverPid && p.parent == ::getpid()) ::waitpid(p.pid, nullptr, 0);
    server.reset();
    if (!user.empty()) {
      const test::Result removed = test::Run({"userdel", user});
      EXPECT_EQ(removed.status, 0) << "userdel " << user << ": " << removed.err;
    }
    TempDirTest::TearDown();
  }

  // A user of an earlier run that was killed: its test's pid runs no more.
  static void RemoveLeftoverUsers() {
    std::vector<std::string> leftovers;
    setpwent();
    while (const passwd* pw = getpwent()) {
      const std::string_view name = pw->pw_name;
      if (!name.starts_with(kUserPrefix)) continue;
      const std::string pid(name.substr(kUserPrefix.size()));
      if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos) continue;
      if (::kill(std::stoi(pid), 0) != 0 && errno == ESRCH) leftovers.emplace_back(name);
    }
    endpwent();
    for (const std::string& name : leftovers) {
      const test::Result removed = test::Run({"userdel", name});
      EXPECT_EQ(removed.status, 0) << "userdel " << name << ": " << removed.err;
    }
  }

  // As root, a user of the test's own; else the test's user, whose other processes the test
  // never touches.
  void MakeUser() {
    fs::create_directories(dir / "home" / "runtime");
    fs::permissions(dir / "home" / "runtime", fs::perms::owner_all, fs::perm_options::replace);
    if (geteuid() != 0) return;
    RemoveLeftoverUsers();
    const std::string name = std::string(kUserPrefix) + std::to_string(getpid());
    const test::Result made =
        test::Run({"useradd", "--system", "--no-create-home", "--home-dir", (dir / "home").string(),
                   "--shell", "/usr/sbin/nologin", name});
    if (made.status != 0) GTEST_SKIP() << "cannot make a user for the daemon: " << made.err;
    user = name;
    const passwd* pw = getpwnam(name.c_str());
    ASSERT_NE(pw, nullptr);
    uid = pw->pw_uid;
    gid = pw->pw_gid;
    for (const fs::path& p : {dir / "home", dir / "home" / "runtime"})
      ASSERT_EQ(::chown(p.c_str(), uid, gid), 0) << p;
  }

  // Two screens; -ac lets the user in.
  void StartServer() {
    server = std::make_unique<test::XServer>(
        Argv{"-screen", "0", "640x480x24", "-screen", "1", "640x480x24", "-ac"});
    display = server->DisplayName();
    ASSERT_FALSE(display.empty()) << server->Err();
  }

  // As the user, with the environment of a session and nothing of the test's; ended when the
  // test ends, however it ends.
  Argv AsUser(Argv argv) const {
    Argv as{"setpriv", "--pdeathsig", "TERM"};
    if (!user.empty())
      as.insert(as.end(), {"--reuid=" + std::to_string(uid), "--regid=" + std::to_string(gid),
                           "--clear-groups"});
    as.emplace_back("--");
    as.insert(as.end(), argv.begin(), argv.end());
    return as;
  }
  // The installed program is on the session's PATH, as `lumivane` is after an install.
  test::Env Session() const {
    return {"DISPLAY=" + display, "HOME=" + (dir / "home").string(),
            "PATH=" + (dir / "root" / kProgram).parent_path().string() + ":/usr/bin:/bin",
            "XDG_RUNTIME_DIR=" + (dir / "home" / "runtime").string()};
  }
  test::Result Command(const std::string& what) {
    return test::Run(AsUser({"xscreensaver-command", what}), Session(), kEnd);
  }

  void StartDaemon() {
    daemon = std::make_unique<Program>(AsUser({"xscreensaver", "-no-splash"}), Session());
    ASSERT_GT(daemon->Pid(), 0) << daemon->Err();
    // Until the daemon answers, xscreensaver-command fails.
    ASSERT_TRUE(test::WaitUntil([&] { return Command("-time").status == 0; }, kStart))
        << daemon->Err();
  }

  test::Result AddToXScreenSaver() {
    return test::Run(AsUser({(dir / "root" / kProgram).string(), "--add-to-xscreensaver"}),
                     Session(), kEnd);
  }

  // The file names the test's copy by its path (see the top).
  void NameOurCopy() {
    const fs::path file = dir / "home" / ".xscreensaver";
    std::string text = test::Slurp(file);
    const std::string name = " lumivane --root";
    const auto at = text.find(name);
    ASSERT_NE(at, std::string::npos) << text;
    struct stat before {};
    ASSERT_EQ(::stat(file.c_str(), &before), 0);
    text.replace(at, name.size(), " " + (dir / "root" / kProgram).string() + " --root");
    test::Spit(file, text);
    // The daemon reads the file again when its time differs from the one it read, which a
    // rewrite within the same second would not show.
    const timespec times[2] = {{0, UTIME_OMIT}, {before.st_mtim.tv_sec + 2, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
  }

  // The running copies of the installed program, in the order of their pids.
  std::vector<pid_t> Hacks() const {
    std::vector<pid_t> pids;
    for (const Proc& p : Descendants())
      if (p.exe == dir / "root" / kProgram && p.state != 'Z') pids.push_back(p.pid);
    std::sort(pids.begin(), pids.end());
    return pids;
  }

  std::string display;
  std::string user;  // the test's user, when the test made one
  uid_t uid = 0;
  gid_t gid = 0;
  std::unique_ptr<test::XServer> server;
  std::unique_ptr<Program> daemon;
};

TEST_F(XScreenSaverDaemon, RunsOursOnEachScreenOnceTheCommandSelectedItAndEndsThemOnDeactivate) {
  const std::string file = (dir / "home" / ".xscreensaver").string();
  const test::Result added = AddToXScreenSaver();
  EXPECT_EQ(added.status, 0) << added.err;
  EXPECT_EQ(added.out, "lumivane: " + file +
                           " now runs Lumivane Plus:\n"
                           "  programs: GL: \"Lumivane Plus\" lumivane --root\n"
                           "  mode: one\n"
                           "  selected: 0\n");
  EXPECT_EQ(added.err, "");
  const test::Result again = AddToXScreenSaver();
  EXPECT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(again.out,
            "lumivane: " + file +
                " already runs Lumivane Plus (mode: one, selected: 0); nothing changed\n");
  ASSERT_NO_FATAL_FAILURE(NameOurCopy());

  ASSERT_EQ(Command("-activate").status, 0);
  std::vector<pid_t> hacks;
  ASSERT_TRUE(test::WaitUntil([&] { return (hacks = Hacks()).size() == 2; }, kStart))
      << hacks.size() << " copies; " << daemon->Err();

  std::map<std::string, pid_t> screens;  // DISPLAY (":N.0", ":N.1") -> copy
  for (const pid_t hack : hacks) {
    const auto env = EnvironmentOf(hack);
    ASSERT_TRUE(env.count("XSCREENSAVER_WINDOW") && env.count("DISPLAY"));
    screens[env.at("DISPLAY")] = hack;
    const auto window =
        static_cast<std::uint32_t>(std::stoul(env.at("XSCREENSAVER_WINDOW"), nullptr, 16));
    test::XClient x(env.at("DISPLAY"));
    ASSERT_TRUE(x.Ok()) << env.at("DISPLAY");
    EXPECT_TRUE(test::WaitUntil([&] { return x.LitPixels(window) > 0; }, kFirstPicture))
        << "nothing drawn on " << env.at("DISPLAY");
    EXPECT_EQ(x.Children(window).size(), 1u) << "the hack draws in a window inside the daemon's";
    // The daemon marks its own window with the hack's pid; the hack maps no other.
    EXPECT_EQ(x.TopLevelsOf(static_cast<std::uint32_t>(hack)), std::vector<std::uint32_t>{window});
  }
  EXPECT_EQ(screens.size(), 2u) << "both copies on one screen";

  // No copy ends, so the daemon starts none anew.
  std::this_thread::sleep_for(kSteady);
  EXPECT_EQ(Hacks(), hacks);

  ASSERT_EQ(Command("-deactivate").status, 0);
  for (const pid_t hack : hacks)
    EXPECT_TRUE(test::WaitUntil([&] { return Ended(hack); }, kEnd))
        << "copy " << hack << " runs on";
}

}  // namespace
}  // namespace lv
