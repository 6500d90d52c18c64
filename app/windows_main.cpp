// The entry point of the Windows saver, lumivane.scr: the wiring diagram of the Windows
// program. The screen-saver host's switches (app/windows_command.h) or, when any argument is
// one, the flags of the Linux build where they make sense on Windows (the seed, the frame rate,
// the settings and the choices, --window); the settings live in the user's registry.
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/choice_settings.h"
#include "app/dialog_choices.h"
#include "app/flag_settings.h"
#include "app/flags.h"
#include "app/windows_command.h"
#include "windows/console.h"
#include "windows/options_window.h"
#include "windows/registry_store.h"
#include "windows/saver_shows.h"
#include "windows/single_copy.h"
#include "windows/wgl_context.h"
#include "windows/wide_text.h"
#include "windows/win32.h"

namespace {

std::vector<std::string> Arguments() {
  int count = 0;
  wchar_t** words = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> arguments;
  for (int i = 1; i < count; ++i) arguments.push_back(lv::Utf8(words[i]));
  LocalFree(words);
  return arguments;
}

std::string Joined(const std::vector<std::string>& arguments) {
  std::string text;
  for (const std::string& argument : arguments) {
    if (!text.empty()) text += ' ';
    text += argument;
  }
  return text;
}

// The registry's settings, as the show reads them; a store that cannot be read is said once and
// reads as no settings.
lv::RegistryStore OpenSettings() {
  lv::RegistryStore settings;
  if (const std::string why = settings.ReadFailure(); !why.empty())
    std::fprintf(stderr, "lumivane: %s; using the defaults\n", why.c_str());
  return settings;
}

// The flags that name a Linux host's window or service have no meaning here.
const char* LinuxOnly(const lv::FlagRun& run) {
  if (run.addToXScreenSaver) return "--add-to-xscreensaver";
  switch (run.target) {
    case lv::Target::kWindowId:
      return "--window-id";
    case lv::Target::kRootWindow:
      return "--root";
    case lv::Target::kBackground:
      return "--background";
    case lv::Target::kQuit:
      return "--quit";
    default:
      return nullptr;
  }
}

int RunFlags(const std::vector<std::string>& arguments) {
  auto read = lv::ReadFlags(arguments, std::nullopt);
  if (const auto* end = std::get_if<lv::FlagEnd>(&read)) {
    std::fputs(end->out.c_str(), stdout);
    std::fputs(end->err.c_str(), stderr);
    return end->status;
  }
  lv::FlagRun& run = std::get<lv::FlagRun>(read);
  if (const char* flag = LinuxOnly(run)) {
    std::fprintf(stderr, "lumivane: %s is for the Linux hosts; on Windows use /s, /p or /c\n",
                 flag);
    return 2;
  }
  std::optional<lv::RegistryStore> registry;
  if (run.readSettingsFile) registry = OpenSettings();
  if (registry)
    lv::TakeFileChoices(*registry, run.choicesGiven, run.choices, run.render, std::cerr);
  const lv::FlagsOverFile settings(run, registry ? &*registry : nullptr);
  lv::WindowsShowOptions options{lv::ShowPlace::kFullScreen, nullptr, run.render, run.choices.scene,
                                 run.choices.monitors,       run.seed};
  if (run.target == lv::Target::kOwnWindow) {
    options.place = lv::ShowPlace::kOwnWindow;
    lv::RunWindowsShow(settings, options);
  }
  const lv::SingleCopy copy;  // as for "/s"
  if (copy.AnotherCopyRuns()) {
    std::fputs("lumivane: another copy is running\n", stderr);
    return 0;
  }
  lv::RunWindowsShow(settings, options);
}

}  // namespace

// What escapes is a programming error or a failed allocation: std::terminate is the end wanted.
int main() {  // NOLINT(bugprone-exception-escape)
  // A failure is said in a line on standard error and the program's status, never in the
  // system's crash dialog.
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
  lv::AttachToCallersConsole();
  const std::vector<std::string> arguments = Arguments();
  if (lv::ReadsAsFlags(arguments)) return RunFlags(arguments);

  const std::string text = Joined(arguments);
  lv::SaverCommand command = lv::ReadSaverCommand(text, false);
  if (command.kind == lv::SaverCommandKind::kEnd) return 0;
  // The preview box is the settings page's: it starts and ends previews as it likes, beside a
  // running dialog too, so a preview neither takes nor heeds the single-copy lock.
  std::optional<lv::SingleCopy> copy;
  if (command.kind != lv::SaverCommandKind::kPreview) {
    copy.emplace();
    command = lv::ReadSaverCommand(text, copy->AnotherCopyRuns());
  }
  lv::ShowChoices choices;
  switch (command.kind) {
    case lv::SaverCommandKind::kAnotherCopyRuns:
      std::fputs("lumivane: another copy is running\n", stderr);
      return 0;
    case lv::SaverCommandKind::kOptions: {
      lv::RegistryStore store;
      return lv::RunOptionsWindow(store, lv::DialogChoiceLists(), command.window.value_or(0),
                                  lv::JapaneseUserInterface(), lv::WhyNoOpenGl());
    }
    case lv::SaverCommandKind::kPreview: {
      const auto parent = reinterpret_cast<HWND>(*command.window);
      // A handle that names no window has nowhere to draw.
      if (!IsWindow(parent)) return 0;
      const lv::RegistryStore settings = OpenSettings();
      lv::WindowsShowOptions options;
      options.place = lv::ShowPlace::kPreview;
      options.parent = parent;
      options.render.overlayMinWidth = lv::kPreviewWidth;
      lv::TakeFileChoices(settings, {}, choices, options.render, std::cerr);
      options.scene = choices.scene;
      lv::RunWindowsShow(settings, options);
    }
    case lv::SaverCommandKind::kShow: {
      const lv::RegistryStore settings = OpenSettings();
      lv::WindowsShowOptions options;
      lv::TakeFileChoices(settings, {}, choices, options.render, std::cerr);
      options.scene = choices.scene;
      options.monitors = choices.monitors;
      lv::RunWindowsShow(settings, options);
    }
    default:
      return 0;
  }
}
