// Turning stored texts into numbers. A text converts when it is a decimal number (optional
// sign, fraction and exponent, surrounding blanks allowed); integer settings then round to
// nearest, halves to even, and must fit 16 bits.
//
// The saver's readers never fail: a text that does not convert, or an O4 of 0 or less, is
// replaced by the saver's default and one line on the diagnostics stream names the key, the
// text (quoted and cut short, settings/printable.h) and the value used. Numbers that convert but
// lie outside the dialog's ranges are used as they are.
#pragma once

#include <charconv>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string_view>

#include "settings/setting_keys.h"
#include "settings/store.h"

namespace lv {

std::optional<double> ParseNumber(std::string_view text);
std::optional<std::int16_t> ToInt16(std::string_view text);

// Digits alone, of a number that fits `Number` (a seed, a frame count, a delay): no sign, no
// blanks, no fraction.
template <typename Number>
std::optional<Number> WholeNumber(std::string_view text) {
  Number value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Decimal text as the dialog writes it: no leading space, a sign only when negative.
std::string DecimalText(std::int16_t value);

double ReadSaverDouble(const SettingsStore& store, const SettingKey& key,
                       std::ostream& diagnostics);
std::int16_t ReadSaverInt16(const SettingsStore& store, const SettingKey& key,
                            std::ostream& diagnostics);

}  // namespace lv
