// Every flag of the flag mode (the command line of the Linux screen-saver hosts), in the order
// --help lists them: the flags every xscreensaver hack accepts, the seven settings, made
// from settings/setting_keys.h, then the choices beyond them (app/choice_flags.h). The reader (app/flags.*), --help, the man page and the host's
// settings description (tools/dist) are all made from this one list. No Qt here.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "settings/setting_keys.h"

namespace lv {

struct FlagDoc {
  std::string name;       // without the dashes: "window-id"
  std::string valueName;  // what the value looks like ("5..100"); empty for a flag without one
  std::string help;       // one line
};

const std::vector<FlagDoc>& Flags();

// The flag that sets the key: "shells", "method"; a box is turned off with "no-bursts".
std::string SettingFlag(const SettingKey& key);

// Whether the argument is one of the host's flags in the single-dash form the hosts also use
// ("-root", "-window-id"), by its exact name.
bool IsSingleDashHostFlag(std::string_view argument);

// The flags the reader acts on; the host's other flags are taken and ignored.
inline constexpr std::string_view kRootFlag = "root";
inline constexpr std::string_view kWindowFlag = "window";
inline constexpr std::string_view kWindowIdFlag = "window-id";
inline constexpr std::string_view kFpsFlag = "fps";
inline constexpr std::string_view kNoFpsFlag = "no-fps";
inline constexpr std::string_view kDelayFlag = "delay";
inline constexpr std::string_view kHelpFlag = "help";
inline constexpr std::string_view kVersionFlag = "version";

// The window the show runs on is 600 x 480 with --window: room to try it out.
inline constexpr int kOwnWindowWidth = 600;
inline constexpr int kOwnWindowHeight = 480;

}  // namespace lv
