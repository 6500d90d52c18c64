// The choices beyond the seven settings as the options dialog's settings file keeps them: keys
// of its section [Choices], each named as the choice's flag (app/choice_flags.h) and holding
// what that flag takes (app/choice_settings.h reads them, the options dialog writes them):
//
//   [Choices]
//   palette=gold        a palette's name (sim/palettes.h)
//   countdown=00:00     a time of day, HH:MM (empty is midnight too); no key: no countdown
//   clock=1             1 on, 0 off
//   monitors=span       a monitor mode's name (render/monitor_modes.h)
#pragma once

#include <string_view>

namespace lv {

inline constexpr std::string_view kChoicesSection = "Choices";

inline constexpr std::string_view kPaletteKey = "palette";
inline constexpr std::string_view kCountdownKey = "countdown";
inline constexpr std::string_view kClockKey = "clock";
inline constexpr std::string_view kMonitorsKey = "monitors";

}  // namespace lv
