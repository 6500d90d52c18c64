/*
 * Turns a row of the settings table into words, and a typed value back into stored text. The row's
 * control picks the way: a bar uses its range, a list the table of display methods, a box fixed
 * answers.
 */
#include "settings/setting_words.h"

#include <charconv>
#include <cstdint>

#include "settings/conversions.h"

namespace lv {

std::string SettingFlag(const SettingKey& key) {
  return key.control == Control::kBox ? "no-" + std::string(key.flag) : std::string(key.flag);
}

std::string SettingValueWords(const SettingKey& key) {
  switch (key.control) {
    case Control::kBar:
      return std::to_string(key.min) + ".." + std::to_string(key.max);
    case Control::kList: {
      std::string words;
      for (const DisplayMethod& m : kDisplayMethods) {
        if (!words.empty()) words += '|';
        words += m.word;
      }
      return words;
    }
    case Control::kBox:
      break;
  }
  return {};
}

std::optional<std::string> SettingTextOf(const SettingKey& key, std::string_view value) {
  switch (key.control) {
    case Control::kBox:
      // The value is ignored because the flag alone says it: "no-bursts" stores "0".
      return DecimalText(0);
    case Control::kList:
      // A word's place in the table is the number stored, so "normal" gives "2".
      for (std::size_t i = 0; i < kDisplayMethods.size(); ++i)
        if (value == kDisplayMethods[i].word) return DecimalText(static_cast<std::int16_t>(i));
      return std::nullopt;
    case Control::kBar:
      break;
  }
  std::int64_t number = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
  // from_chars stops at the first character it cannot use, so the end check refuses "50x". The
  // range check comes before the cast to 16 bits, which could otherwise change the number.
  if (value.empty() || error != std::errc() || end != value.data() + value.size() ||
      number < key.min || number > key.max) {
    return std::nullopt;
  }
  return DecimalText(static_cast<std::int16_t>(number));
}

std::string SettingWants(const SettingKey& key) {
  return key.control == Control::kBar ? "a whole number " + SettingValueWords(key)
                                      : SettingValueWords(key);
}

}  // namespace lv
