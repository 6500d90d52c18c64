#include "settings/conversions.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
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

// A decimal number: an optional minus, digits with at most one point among them (at least one
// digit), an optional exponent (e or E, an optional sign, digits). Its text for strtod has no
// decimal point ("-12345e-3"), which strtod reads alike in every C locale; the exponent is
// held within a range where the result is already 0 or infinite.
struct Decimal {
  std::string text;
  bool zero = true;  // every digit is 0
};

std::optional<Decimal> ReadDecimal(std::string_view s) {
  Decimal d;
  std::size_t i = 0;
  if (i < s.size() && s[i] == '-') d.text += s[i++];
  const auto digit = [&](std::size_t at) { return at < s.size() && s[at] >= '0' && s[at] <= '9'; };
  long long exponent = 0;
  bool point = false;
  bool anyDigit = false;
  for (; i < s.size(); ++i) {
    if (digit(i)) {
      d.text += s[i];
      anyDigit = true;
      d.zero = d.zero && s[i] == '0';
      if (point) --exponent;
    } else if (s[i] == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (!anyDigit) return std::nullopt;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    const bool negative = i < s.size() && s[i] == '-';
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
    if (!digit(i)) return std::nullopt;
    constexpr long long kFarOut = 1000000000;  // beyond any double's exponent and any text's length
    long long written = 0;
    for (; digit(i); ++i) written = std::min(written * 10 + (s[i] - '0'), kFarOut);
    exponent += negative ? -written : written;
  }
  if (i != s.size()) return std::nullopt;
  d.text += 'e' + std::to_string(exponent);
  return d;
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
  // One plus is allowed before the digits, not a sign.
  if (text.starts_with('+')) {
    text.remove_prefix(1);
    if (text.starts_with('-') || text.starts_with('+')) return std::nullopt;
  }
  const auto decimal = ReadDecimal(text);
  if (!decimal) return std::nullopt;
  errno = 0;
  const double value = std::strtod(decimal->text.c_str(), nullptr);
  // Too large, or so small that nothing but 0 is left of it (a subnormal number is kept).
  const bool outOfRange = errno == ERANGE && (std::isinf(value) || (value == 0 && !decimal->zero));
  if (outOfRange) return std::nullopt;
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
