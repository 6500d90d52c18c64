// What a run may choose for its scenes beyond the seven settings, all off by default: the
// palette the stars draw from and a countdown to a time of day. Set on every scene before
// Main sets it up; nothing changes them afterwards.
#pragma once

#include <optional>

#include "sim/countdown_schedule.h"
#include "sim/palettes.h"

namespace lv {

struct SceneChoices {
  const NamedPalette* palette = &StandardPalette();
  std::optional<CountdownTarget> countdown;
};

}  // namespace lv
