// The entry point. The QApplication is made only on the paths that open a window, so a
// preview request, a second copy, --help and a bad flag end without ever connecting to the
// display. The command line is ours alone: Qt hears only the program's name, so that no
// argument ever turns into one of Qt's own options (-visual, -display, -platform).
#include <QApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/add_to_xscreensaver.h"
#include "app/choice_settings.h"
#include "app/dialog_choices.h"
#include "app/dispatch.h"
#include "app/flag_settings.h"
#include "app/flags.h"
#include "app/hack.h"
#include "app/saver.h"
#include "app/wayland_saver.h"
#include "options/options_dialog.h"
#include "os/exit_process.h"
#include "os/ini_file_store.h"
#include "os/instance_lock.h"
#include "settings/printable.h"
#include "x11/qt_display.h"
#include "x11/software_rendering.h"

namespace {

// What Qt gets of the command line: the program's name, for as long as the application lives.
char* qtArgv[] = {nullptr, nullptr};
int qtArgc = 1;

std::unique_ptr<QApplication> OpenDisplayOrEnd() {
  std::string tried;
  auto app = lv::OpenDisplay(qtArgc, qtArgv, tried);
  if (!app) {
    std::fprintf(stderr, "lumivane: cannot open a display: %s\n", tried.c_str());
    std::exit(1);
  }
  return app;
}

// The lock is held until the process ends, whichever way it ends; one that cannot be taken
// does not stop the show, but is said.
void SayWhyNoLock(const lv::InstanceLock& lock) {
  if (!lock.Problem().empty()) std::fprintf(stderr, "lumivane: %s\n", lock.Problem().c_str());
}

void SayAnotherCopyRuns() { std::fputs("lumivane: another copy is running\n", stderr); }

// The options dialog's settings, as the show reads them; a file that cannot be read is said
// once and reads as no settings.
lv::IniFileStore OpenSettingsFile() {
  lv::IniFileStore settings = lv::IniFileStore::ForUser();
  if (const std::string why = settings.ReadFailure(); !why.empty())
    std::fprintf(stderr, "lumivane: %s; using the defaults\n", why.c_str());
  return settings;
}

// Output names are short ("DP-1", "HDMI-A-1"); far more is no name.
constexpr std::size_t kLongestOutputName = 64;

std::optional<std::string_view> Variable(const char* name) {
  const char* value = std::getenv(name);
  if (!value) return std::nullopt;
  return value;
}

// --quit: the show that holds the single-copy lock ends, as an idle daemon asks on resume; an
// open options dialog is left alone, its edits not lost.
int EndRunningCopy() {
  constexpr auto kWait = std::chrono::seconds(2);
  using Outcome = lv::InstanceLock::Holder::Outcome;
  const auto holder = lv::InstanceLock::EndHolder(lv::InstanceLock::DefaultPath(), kWait);
  switch (holder.outcome) {
    case Outcome::kEnded:
    // No show at all is success, said nothing of: the show a key has just ended is gone
    // before the daemon's resume runs, and a line would only land in the compositor's log.
    case Outcome::kNone:
      return 0;
    case Outcome::kOptions:
      std::fprintf(stderr,
                   "lumivane: the options dialog (pid %d) holds the lock, not a show; "
                   "leaving it open\n",
                   static_cast<int>(holder.pid));
      break;
    case Outcome::kStillRuns:
      std::fprintf(stderr,
                   "lumivane: the show (pid %d) still runs %d s after it was asked to end\n",
                   static_cast<int>(holder.pid), static_cast<int>(kWait.count()));
      break;
    case Outcome::kUnnamed:
      std::fputs(
          "lumivane: a copy holds the lock but does not say it is a show; leaving it "
          "alone\n",
          stderr);
      break;
  }
  return 1;
}

// The Linux hosts' command line: the show on the host's window, or full screen as "/S" (on
// Wayland, on surfaces of its own); a lock screen's background; the end of the running show.
int RunFlags(const std::vector<std::string>& arguments) {
  auto read = lv::ReadFlags(arguments, Variable("XSCREENSAVER_WINDOW"));
  if (const auto* end = std::get_if<lv::FlagEnd>(&read)) {
    std::fputs(end->out.c_str(), stdout);
    std::fputs(end->err.c_str(), stderr);
    return end->status;
  }
  lv::FlagRun& run = std::get<lv::FlagRun>(read);
  if (run.addToXScreenSaver) return lv::AddToXScreenSaver(std::cout, std::cerr);
  if (run.target == lv::Target::kQuit) return EndRunningCopy();
  lv::EndQuietlyOnSigterm();  // every show below: the host's, the full screens, the background

  std::optional<lv::IniFileStore> file;
  if (run.readSettingsFile) file = OpenSettingsFile();
  if (file) lv::TakeFileChoices(*file, run.choicesGiven, run.choices, run.render, std::cerr);
  const lv::FlagsOverFile settings(run, file ? &*file : nullptr);
  if (run.target == lv::Target::kBackground) {
    // One copy per output at once, the lock screen's: no single-copy lock.
    const auto output = Variable("SWAYLOCK_PLUGIN_OUTPUT_NAME");
    // Any message about the output repeats its name: only a plain one goes on.
    if (output && (output->size() > kLongestOutputName || lv::Printable(*output) != *output)) {
      std::fprintf(stderr, "lumivane: SWAYLOCK_PLUGIN_OUTPUT_NAME wants an output's name, not %s\n",
                   lv::QuotedValue(*output).c_str());
      return 2;
    }
    lv::RunWaylandSaver(settings, run.render, run.choices.scene, run.seed,
                        lv::ShowPlace{true, std::string(output.value_or(""))});
  }
  if (run.target == lv::Target::kFullScreen) {
    lv::InstanceLock lock;  // as for "/S"
    SayWhyNoLock(lock);
    if (lock.AnotherCopyRuns()) {
      SayAnotherCopyRuns();
      return 0;
    }
    lock.Announce(lv::InstanceLock::Role::kShow);
    if (lv::RunsOnWayland(Variable("WAYLAND_DISPLAY"), Variable("WAYLAND_SOCKET"),
                          Variable("QT_QPA_PLATFORM")))
      lv::RunWaylandSaver(settings, run.render, run.choices.scene, run.seed,
                          lv::ShowPlace{false, "", run.choices.monitors});
    lv::SizeSoftwareRasterizer();  // before any OpenGL exists
    const auto app = OpenDisplayOrEnd();
    lv::RunSaver(settings, {run.render, run.seed, lv::EndsOn::kClickOrKey, run.choices});
  }
  // The host's window is measured in the X server's pixels, and the show fills it pixel for
  // pixel: Qt's own scaling would only blur it.
  qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  lv::SizeSoftwareRasterizer();
  const auto app = OpenDisplayOrEnd();
  lv::RunHack(run, settings);
}

}  // namespace

// What escapes is a programming error or a failed allocation: std::terminate is the end wanted.
int main(int argc, char** argv) {  // NOLINT(bugprone-exception-escape)
  static char name[] = "lumivane";
  qtArgv[0] = argc > 0 && argv[0] ? argv[0] : name;
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  if (lv::ReadsAsFlags(arguments)) return RunFlags(arguments);

  const std::string key = lv::DispatchKey(lv::ArgumentText(argc, argv));
  lv::InstanceLock lock;
  SayWhyNoLock(lock);

  switch (lv::Dispatch(key, lock.AnotherCopyRuns())) {
    case lv::Outcome::kEnd:
      return 0;
    case lv::Outcome::kAnotherCopyRuns:
      SayAnotherCopyRuns();
      return 0;
    case lv::Outcome::kSaver: {
      lv::EndQuietlyOnSigterm();
      lock.Announce(lv::InstanceLock::Role::kShow);
      lv::SizeSoftwareRasterizer();  // before any OpenGL exists
      const auto app = OpenDisplayOrEnd();
      const lv::IniFileStore file = OpenSettingsFile();
      lv::FullScreenOptions options;
      lv::TakeFileChoices(file, {}, options.choices, options.render, std::cerr);
      lv::RunSaver(file, options);
    }
    case lv::Outcome::kOptions:
      lock.Announce(lv::InstanceLock::Role::kOptions);
      break;
  }

  const auto app = OpenDisplayOrEnd();
  lv::IniFileStore store = lv::IniFileStore::ForUser();
  lv::OptionsDialog form(store, lv::DialogChoiceLists());
  form.Fill();
  form.show();
  return app->exec();
}
