// What the options dialog shows and stores, whatever toolkit draws it (the Qt dialog, the
// native Windows one): the values a stored text shows, the presets, the text of a slider's
// number box, the countdown a stored key shows, and every text OK writes, in the order it
// writes them. No toolkit here.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "options/choice_lists.h"
#include "settings/store.h"
#include "settings/time_of_day.h"

namespace lv {

inline constexpr std::size_t kSliderCount = 4;  // O1..O4 are sliders; C1..C3 the list, boxes

// The seven values, in the order of settings/setting_keys.h.
using DialogValues = std::array<std::int16_t, 7>;

inline constexpr DialogValues kRestorePreset{20, 50, 12, 30, 2, 1, 1};
inline constexpr DialogValues kRecommendedPreset{20, 500, 2, 20, 0, 1, 1};

// What the controls show for the stored texts: the dialog's default when a text is no number or
// names no item of the list or no state of a box; a slider's nearer end when the number lies
// beyond the slider. Nothing is written back.
DialogValues ShownValues(const SettingsStore& store);

// " 20": the space stands for the sign.
std::string SliderText(int value);

// The choices as the dialog shows them.
struct DialogChoices {
  std::size_t palette = 0;  // index into the palettes' list
  std::optional<TimeOfDay> countdown;
  bool clock = false;
  std::size_t monitors = 0;
};

// What the choices' keys show: the item a stored name picks (the name exactly, as the show's
// reader takes it), else the first; no countdown without its key, midnight for an empty one,
// none for one that is no time of day.
DialogChoices ShownChoices(const SettingsStore& store, const ChoiceLists& lists);

// Everything OK writes: the seven keys (O1 ... C3), then the four choices, as the show's reader
// takes them back (a countdown that is off takes its key out).
std::vector<StoredText> OkTexts(const DialogValues& values, const DialogChoices& choices,
                                const ChoiceLists& lists);

}  // namespace lv
