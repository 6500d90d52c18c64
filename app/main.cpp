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
#include "os/ini_file_store.h"
#include "os/instance_lock.h"
#include "qt/qt_display.h"
#include "qt/software_rendering.h"

namespace {

// What Qt gets of the command line: the program's name, for as long as the application lives.
char* qtArgv[] = {nullptr, nullptr};
int qtArgc = 1;

std::unique_ptr<QApplication> OpenDisplayOrEnd() {
  auto app = lv::OpenDisplay(qtArgc, qtArgv);
  if (!app) {
    std::fputs("lumivane: cannot open the display (is DISPLAY set?)\n", stderr);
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

std::optional<std::string_view> Variable(const char* name) {
  const char* value = std::getenv(name);
  if (!value) return std::nullopt;
  return value;
}

// --quit: the copy that holds the single-copy lock ends, as an idle daemon asks on resume.
int EndRunningCopy() {
  if (lv::InstanceLock::EndHolder(lv::InstanceLock::DefaultPath(), std::chrono::seconds(2)))
    return 0;
  std::fputs("lumivane: no copy of the show runs for this user\n", stderr);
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

  std::optional<lv::IniFileStore> file;
  if (run.readSettingsFile) file = OpenSettingsFile();
  if (file) lv::TakeFileChoices(*file, run.choicesGiven, run.choices, run.render, std::cerr);
  const lv::FlagsOverFile settings(run, file ? &*file : nullptr);
  if (run.target == lv::Target::kBackground) {
    // One copy per output at once, the lock screen's: no single-copy lock.
    const auto output = Variable("SWAYLOCK_PLUGIN_OUTPUT_NAME");
    lv::RunWaylandSaver(settings, run.render, run.choices.scene, run.seed,
                        lv::ShowPlace{true, std::string(output.value_or(""))});
  }
  if (run.target == lv::Target::kFullScreen) {
    const lv::InstanceLock lock;  // as for "/S"
    SayWhyNoLock(lock);
    if (lock.AnotherCopyRuns()) {
      SayAnotherCopyRuns();
      return 0;
    }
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
  const lv::InstanceLock lock;
  SayWhyNoLock(lock);

  switch (lv::Dispatch(key, lock.AnotherCopyRuns())) {
    case lv::Outcome::kEnd:
      return 0;
    case lv::Outcome::kAnotherCopyRuns:
      SayAnotherCopyRuns();
      return 0;
    case lv::Outcome::kSaver: {
      lv::SizeSoftwareRasterizer();  // before any OpenGL exists
      const auto app = OpenDisplayOrEnd();
      const lv::IniFileStore file = OpenSettingsFile();
      lv::FullScreenOptions options;
      lv::TakeFileChoices(file, {}, options.choices, options.render, std::cerr);
      lv::RunSaver(file, options);
    }
    case lv::Outcome::kOptions:
      break;
  }

  const auto app = OpenDisplayOrEnd();
  lv::IniFileStore store = lv::IniFileStore::ForUser();
  lv::OptionsDialog form(store, lv::DialogChoiceLists());
  form.Fill();
  form.show();
  return app->exec();
}
