/*
 * Launches a headless compositor in a runtime folder under the test's own, then runs clients and
 * screenshot tools in its session. Sway and Weston construct the object and call Start, which
 * returns once the compositor's socket exists, its process has ended or the time is up. A failure
 * on the way throws nothing here but is kept in problem_, so a caller checks Problem() before
 * using the session. AsUser and Session supply the user and the environment for later commands,
 * and both depend on what the constructor and Start stored.
 */
#include "compositor.h"

#include <pwd.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>

#include "support/files.h"

namespace lv::test {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

constexpr auto kStart = 10s;  // a shared machine

}  // namespace

Compositor::Compositor(const fs::path& dir, std::string display)
    : runtime_(dir / "runtime"), display_(std::move(display)) {
  // The user reads the test's folder and owns the runtime folder in it.
  fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                           fs::perms::others_read | fs::perms::others_exec);
  fs::create_directories(runtime_);
  // Set explicitly because the mode create_directories gives depends on the umask.
  fs::permissions(runtime_, fs::perms::owner_all, fs::perm_options::replace);
  // Without root uid_ stays empty, and AsUser then returns commands unchanged.
  if (geteuid() == 0) {
    const passwd* nobody = getpwnam("nobody");
    if (!nobody) {
      problem_ = "no user nobody to run the compositor as";
      return;
    }
    uid_ = nobody->pw_uid;
    gid_ = nobody->pw_gid;
    if (::chown(runtime_.c_str(), *uid_, gid_) != 0)
      problem_ = "cannot give nobody the runtime folder";
  }
}

void Compositor::Start(const Argv& argv, const Env& extra) {
  if (!problem_.empty()) return;
  Env env = {"PATH=/usr/bin:/bin", "HOME=" + runtime_.string(),
             "XDG_RUNTIME_DIR=" + runtime_.string()};
  env.insert(env.end(), extra.begin(), extra.end());
  compositor_ = std::make_unique<Program>(AsUser(argv), env);
  const bool up = WaitUntil(
      [&] {
        // A process that has ended stops the wait at once; the check after the wait turns that
        // into a problem.
        if (!compositor_->Running()) return true;
        if (!fs::exists(Socket())) return false;
        // Sway's IPC socket has a name that varies by process, so it is looked up by prefix, and
        // swaymsg needs it later. The test uses argv as passed in, since AsUser may put setpriv
        // first.
        if (swaySocket_.empty() && argv[0] == "sway") {
          for (const auto& entry : fs::directory_iterator(runtime_))
            if (entry.path().filename().string().starts_with("sway-ipc."))
              swaySocket_ = entry.path();
          return !swaySocket_.empty();
        }
        return true;
      },
      kStart);
  if (!up || !compositor_->Running()) problem_ = argv[0] + " did not start: " + compositor_->Err();
}

std::unique_ptr<Compositor> Compositor::Sway(const fs::path& dir,
                                             const std::vector<std::string>& modes) {
  std::unique_ptr<Compositor> sway(new Compositor(dir, "wayland-1"));
  std::string config;
  // Outputs count from 1: a second mode of 640x360 gives "output HEADLESS-2 mode 640x360".
  for (std::size_t i = 0; i < modes.size(); ++i)
    config += "output HEADLESS-" + std::to_string(i + 1) + " mode " + modes[i] + "\n";
  Spit(dir / "sway.config", config);
  // Sway may run as nobody and must still be able to read a file the test's user wrote.
  fs::permissions(dir / "sway.config", fs::perms::owner_read | fs::perms::owner_write |
                                           fs::perms::group_read | fs::perms::others_read);
  sway->Start({"sway", "-c", (dir / "sway.config").string()},
              {"WLR_BACKENDS=headless", "WLR_RENDERER=pixman", "WLR_LIBINPUT_NO_DEVICES=1"});
  return sway;
}

std::unique_ptr<Compositor> Compositor::Weston(const fs::path& dir) {
  std::unique_ptr<Compositor> weston(new Compositor(dir, "weston-test"));
  weston->Start({"weston", "--backend=headless-backend.so", "--socket=weston-test", "--use-pixman",
                 "--width=640", "--height=480", "--idle-time=0"},
                {});
  return weston;
}

Compositor::~Compositor() {
  // compositor_ is null when the constructor found a problem, since Start then returns before
  // launching.
  if (compositor_ && compositor_->Signal(SIGTERM)) compositor_->WaitExit(5s);
}

Argv Compositor::AsUser(Argv argv) const {
  if (!uid_) return argv;
  // The "--" keeps setpriv from taking the command's own options as its own.
  Argv as{"setpriv", "--reuid=" + std::to_string(*uid_), "--regid=" + std::to_string(gid_),
          "--clear-groups", "--"};
  as.insert(as.end(), argv.begin(), argv.end());
  return as;
}

Env Compositor::Session(const std::vector<std::pair<std::string, std::string>>& with) const {
  std::vector<std::pair<std::string, std::string>> session = {
      {"PATH", "/usr/bin:/bin"},
      {"HOME", runtime_.string()},
      {"XDG_RUNTIME_DIR", runtime_.string()},
      {"WAYLAND_DISPLAY", display_},
      {"SWAYSOCK", swaySocket_}};
  Env env;
  for (const auto& [name, value] : session) {
    bool replaced = false;
    // A name in `with` suppresses the default even when its value is empty: {"WAYLAND_DISPLAY",
    // ""} drops the default here and adds nothing below, so the variable is absent.
    for (const auto& [n, v] : with) replaced = replaced || n == name;
    if (!replaced) env.push_back(name + "=" + value);
  }
  for (const auto& [name, value] : with)
    if (!value.empty()) env.push_back(name + "=" + value);
  return env;
}

bool Compositor::SwayMessage(const Argv& arguments) const {
  Argv argv{"swaymsg"};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return Run(AsUser(argv), Session(), 10s).status == 0;
}

std::optional<QImage> Compositor::Screenshot(const std::string& output) const {
  const fs::path file = runtime_ / ("shot-" + (output.empty() ? "all" : output) + ".png");
  // A picture left by an earlier call for the same output can't pass for the new one.
  fs::remove(file);
  Argv grim{"grim"};
  if (!output.empty()) grim.insert(grim.end(), {"-o", output});
  grim.push_back(file.string());
  if (Run(AsUser(grim), Session(), 10s).status != 0) return std::nullopt;
  QImage image(QString::fromStdString(file.string()));
  if (image.isNull()) return std::nullopt;
  // One fixed format lets callers compare pixels and whole images directly.
  return image.convertToFormat(QImage::Format_RGB32);
}

}  // namespace lv::test
