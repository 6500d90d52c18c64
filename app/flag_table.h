// Every flag of the flag mode (the command line of the Linux screen-saver hosts), in the order
// --help lists them: the flags every xscreensaver hack accepts, the program's own, the seven
// settings, made from settings/setting_keys.h, then the choices beyond them
// (app/choice_flags.h). The reader (app/flags.*), --help, the man
// page and the host's settings description (tools/host_files) are all made from this one
// list. Every flag may be written with one dash or two. No Qt here.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "settings/setting_keys.h"
#include "settings/setting_words.h"

namespace lv {

struct FlagDoc {
  std::string name;       // without the dashes: "window-id"
  std::string valueName;  // what the value looks like ("5..100"); empty for a flag without one
  std::string help;       // one sentence
};

const std::vector<FlagDoc>& Flags();

// The flag of this name ("shells", or "h" for "help"), or null when there is none.
const FlagDoc* FindFlag(std::string_view name);

// Whether the argument is a flag of the table in its single-dash form ("-root", "-shells",
// "-shells=50", "-h"), by its exact name: the "/" dispatch keeps every other single-dash word.
bool IsSingleDashFlag(std::string_view argument);

// The flags the reader acts on; the host's other flags are taken and ignored.
inline constexpr std::string_view kRootFlag = "root";
inline constexpr std::string_view kWindowFlag = "window";
inline constexpr std::string_view kWindowIdFlag = "window-id";
// The flag mode's full screen by name: what the flags give without a window flag.
inline constexpr std::string_view kFullScreenFlag = "fullscreen";
inline constexpr std::string_view kFpsFlag = "fps";
inline constexpr std::string_view kNoFpsFlag = "no-fps";
inline constexpr std::string_view kDelayFlag = "delay";
inline constexpr std::string_view kSeedFlag = "seed";
inline constexpr std::string_view kFrameExactFlag = "frame-exact";
inline constexpr std::string_view kNoSettingsFileFlag = "no-settings-file";
inline constexpr std::string_view kAddToXScreenSaverFlag = "add-to-xscreensaver";
inline constexpr std::string_view kHelpFlag = "help";
inline constexpr std::string_view kVersionFlag = "version";
inline constexpr std::string_view kQuitFlag = "quit";
inline constexpr std::string_view kBackgroundFlag = "background";

// The window the show runs on is 600 x 480 with --window: room to try it out.
inline constexpr int kOwnWindowWidth = 600;
inline constexpr int kOwnWindowHeight = 480;

}  // namespace lv
