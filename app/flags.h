// The flag mode of the command line, for the Linux screen-saver hosts (xscreensaver and the
// lockers and desktops that run its hacks) and for trying the show out. A command line is read
// as flags when any of its arguments begins with "--" or is a flag of the table in its
// single-dash form by its exact name ("-root", "-shells"); every other command line goes to the
// "/" dispatch (app/dispatch.h) as it is.
//
// The flags say where the show runs (a window the host gives, the root window, a window of
// its own, or without any of them full screen as with "/S"), whether the frame rate shows, the
// seed of the sky, and any of the seven settings. A setting's flag always wins; a setting
// without its flag comes from the options dialog's settings file, unless --no-settings-file
// (which xscreensaver's pane passes) leaves the file out (app/flag_settings.h). No Qt, no
// display.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "render/renderer.h"
#include "settings/memory_store.h"
#include "x11/show_choices.h"

namespace lv {

enum class Target {
  kFullScreen,  // no window flag: the "/S" show, one copy at a time
  kWindowId,    // --window-id, or --root with $XSCREENSAVER_WINDOW
  kRootWindow,  // --root without $XSCREENSAVER_WINDOW
  kOwnWindow,   // --window
  kBackground,  // --background: on Wayland, a lock screen's background
  kQuit,        // --quit: no show; the running one ends
};

struct FlagRun {
  Target target = Target::kFullScreen;
  std::uint32_t windowId = 0;  // for kWindowId
  RenderOptions render;
  ShowChoices choices;                    // app/choice_flags.h: all off unless a flag chooses
  std::vector<std::string> choicesGiven;  // the choices' flags the line gave, by name
  std::optional<std::uint64_t> seed;      // --seed; without it the clock seeds the sky
  MemoryStore settings;            // only the settings the flags gave, as the texts the saver reads
  bool readSettingsFile = true;    // false with --no-settings-file
  bool addToXScreenSaver = false;  // --add-to-xscreensaver: that, and nothing else
};

// The program ends at once: --help, --version, or what is wrong with the command line.
struct FlagEnd {
  int status;
  std::string out, err;
};

bool ReadsAsFlags(const std::vector<std::string>& arguments);

// arguments: those after the program's name. xscreensaverWindow: the variable's value, if set.
std::variant<FlagRun, FlagEnd> ReadFlags(const std::vector<std::string>& arguments,
                                         std::optional<std::string_view> xscreensaverWindow);

// A window id as the hosts write it: decimal, or hexadecimal after "0x" in any case.
std::optional<std::uint32_t> ParseWindowId(std::string_view text);

}  // namespace lv
