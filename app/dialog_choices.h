// The options dialog's lists of the choices that pick a name (options/choice_lists.h), made
// from the one table of each: the palettes (sim/palettes.h), with their colours and look
// words, and the monitor modes (render/monitor_modes.h). Each list's first item is the choice's
// default, as the show has it without one.
#pragma once

#include "options/choice_lists.h"

namespace lv {

ChoiceLists DialogChoiceLists();

}  // namespace lv
