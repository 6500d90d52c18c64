/*
 * Parses stored setting texts into numbers and puts the saver's default in place of those that do
 * not convert. Both readers fetch the text through Read with the default's decimal text as the
 * fallback, so a missing key takes the same path as a stored one and yields the default without a
 * report. Integers go through ParseNumber first and are then rounded and range-checked.
 */
#include "settings/conversions.h"

#include <charconv>
#include <cmath>
#include <string>

#include "settings/printable.h"

namespace lv {

namespace {

std::string_view Trim(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

// The frame length divides every wait: it has to be a positive number of milliseconds.
bool IsUsable(const SettingKey& key, std::int16_t value) { return key.key != "O4" || value > 0; }

void Report(std::ostream& diagnostics, const SettingKey& key, const std::string& text,
            const char* problem) {
  diagnostics << "lumivane: setting " << key.key << " = " << QuotedValue(text) << ' ' << problem
              << "; using " << key.saverDefault << '\n';
}

}  // namespace

std::optional<double> ParseNumber(std::string_view text) {
  text = Trim(text);
  // from_chars takes a minus but no plus; one plus is allowed before the digits, not a sign.
  if (text.starts_with('+')) {
    text.remove_prefix(1);
    // from_chars would accept the minus in "+-5", so a second sign is refused here.
    if (text.starts_with('-') || text.starts_with('+')) return std::nullopt;
  }
  if (text.empty()) return std::nullopt;
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be consumed, so "12abc" fails. from_chars also reads "inf" and "nan",
  // which isfinite turns away.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

std::optional<std::int16_t> ToInt16(std::string_view text) {
  const auto value = ParseNumber(text);
  if (!value) return std::nullopt;
  // Rounding comes before the range check: in the default rounding mode 32767.4 becomes 32767 and
  // fits, while 32767.5 goes to the even 32768 and is refused. The check has to precede the cast,
  // which is undefined for values outside the type.
  const double r = std::nearbyint(*value);
  if (!(r >= -32768.0 && r <= 32767.0)) return std::nullopt;
  return static_cast<std::int16_t>(r);
}

std::string DecimalText(std::int16_t value) { return std::to_string(value); }

double ReadSaverDouble(const SettingsStore& store, const SettingKey& key,
                       std::ostream& diagnostics) {
  const std::string text = Read(store, key.key, DecimalText(key.saverDefault));
  if (auto value = ParseNumber(text)) return *value;
  Report(diagnostics, key, text, "is not a number");
  return key.saverDefault;
}

std::int16_t ReadSaverInt16(const SettingsStore& store, const SettingKey& key,
                            std::ostream& diagnostics) {
  const std::string text = Read(store, key.key, DecimalText(key.saverDefault));
  const auto value = ToInt16(text);
  if (!value) {
    Report(diagnostics, key, text, "is not a 16-bit number");
    return key.saverDefault;
  }
  if (!IsUsable(key, *value)) {
    Report(diagnostics, key, text, "must be above 0");
    return key.saverDefault;
  }
  return *value;
}

}  // namespace lv
