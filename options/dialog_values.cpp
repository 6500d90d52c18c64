/*
 * Translates between the texts a settings store holds and the values the dialog's controls show.
 * ShownValues and ShownChoices read the store and replace what no control could show, so their
 * results can go straight into the controls. OkTexts goes the other way and builds the list of
 * texts for one write, without touching the store itself. The seven settings are matched to
 * kSettingKeys by position, the four choices by key within their own section.
 */
#include "options/dialog_values.h"

#include <algorithm>

#include "settings/choice_keys.h"
#include "settings/conversions.h"
#include "settings/setting_keys.h"

namespace lv {
namespace {

std::int16_t ShownValue(const SettingsStore& store, const SettingKey& key, bool isSlider) {
  // A missing key reads as the default's own text, so it takes the same path as a stored number.
  const std::string text = Read(store, key.key, DecimalText(key.dialogDefault));
  if (const auto number = ToInt16(text)) {
    if (isSlider) return std::clamp(*number, key.min, key.max);
    // A list entry or a box has no nearer end: a number outside its range falls through to the
    // default instead of being clamped.
    if (*number >= key.min && *number <= key.max) return *number;
  } else if (isSlider) {
    // Too large for 16 bits, but still a number past one end.
    if (const auto wide = ParseNumber(text)) return *wide < 0 ? key.min : key.max;
  }
  return key.dialogDefault;
}

std::size_t ItemIndex(const std::vector<ChoiceItem>& items,
                      const std::optional<std::string>& name) {
  // Without a stored name the loop never starts and the first item is the answer; of two items
  // with equal names the earlier one wins.
  for (std::size_t i = 0; name && i < items.size(); ++i) {
    if (items[i].name == *name) return i;
  }
  return 0;
}

}  // namespace

DialogValues ShownValues(const SettingsStore& store) {
  DialogValues values{};
  for (std::size_t i = 0; i < kSettingKeys.size(); ++i) {
    values[i] = ShownValue(store, kSettingKeys[i], i < kSliderCount);
  }
  return values;
}

std::string SliderText(int value) { return (value < 0 ? "" : " ") + std::to_string(value); }

DialogChoices ShownChoices(const SettingsStore& store, const ChoiceLists& lists) {
  const auto stored = [&store](std::string_view key) { return store.GetIn(kChoicesSection, key); };
  DialogChoices choices;
  choices.palette = ItemIndex(lists.palettes, stored(kPaletteKey));
  if (const auto countdown = stored(kCountdownKey)) {
    choices.countdown = countdown->empty() ? TimeOfDay{} : ParseTimeOfDay(*countdown);
  }
  choices.clock = stored(kClockKey) == "1";
  choices.monitors = ItemIndex(lists.monitorModes, stored(kMonitorsKey));
  return choices;
}

std::vector<StoredText> OkTexts(const DialogValues& values, const DialogChoices& choices,
                                const ChoiceLists& lists) {
  std::vector<StoredText> texts;
  for (std::size_t i = 0; i < kSettingKeys.size(); ++i) {
    texts.push_back({kSettingKeys[i].key, DecimalText(values[i])});
  }
  std::optional<std::string> countdown;
  if (choices.countdown) countdown = TimeOfDayText(*choices.countdown);
  // The indices are used unchecked, here and for the monitor mode, so each must lie inside its
  // list and neither list may be empty.
  texts.push_back({kPaletteKey, lists.palettes[choices.palette].name, kChoicesSection});
  texts.push_back({kCountdownKey, countdown, kChoicesSection});
  texts.push_back({kClockKey, choices.clock ? "1" : "0", kChoicesSection});
  texts.push_back({kMonitorsKey, lists.monitorModes[choices.monitors].name, kChoicesSection});
  return texts;
}

}  // namespace lv
