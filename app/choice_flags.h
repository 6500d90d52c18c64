// The flags of the choices beyond the seven settings, each off by default: --palette NAME (the
// colours the stars draw from), --countdown [HH:MM] (a countdown to that local time, New Year's
// midnight without one), --clock (the local time in a corner) and --monitors MODE (how the
// full-screen show uses several monitors). Their entries in the flag table (app/flag_table.h),
// and what a value of each makes of the run. No Qt here.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/flag_table.h"
#include "app/flags.h"
#include "settings/choice_keys.h"

namespace lv {

// Each flag is named as its key in the settings file's [Choices].
inline constexpr std::string_view kPaletteFlag = kPaletteKey;
inline constexpr std::string_view kCountdownFlag = kCountdownKey;
inline constexpr std::string_view kClockFlag = kClockKey;
inline constexpr std::string_view kMonitorsFlag = kMonitorsKey;

// In the order --help lists them.
std::vector<FlagDoc> ChoiceFlags();

// Takes the value given with the choice's flag into the choices and the picture's options: ""
// for --clock, and for a --countdown without a time. Returns what is wrong with the value, or
// nothing.
std::optional<std::string> TakeChoice(std::string_view flag, std::string_view value,
                                      ShowChoices& choices, RenderOptions& render);

}  // namespace lv
