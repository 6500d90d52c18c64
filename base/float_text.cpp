#include "base/float_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace lv {

namespace {

struct Decimal {
  std::string digits;  // significant digits, the first one nonzero unless the value is 0
  int exponent = 0;    // of the first digit: value = d.ddd x 10^exponent
};

// The value's digits rounded to `count` significant ones (printf rounds the exact binary
// value, so these are the nearest decimal of that length). Only digits and the exponent are
// read, so the locale's decimal point does not matter.
Decimal Rounded(float value, int count) {
  char text[48];
  std::snprintf(text, sizeof text, "%.*e", count - 1, static_cast<double>(std::fabs(value)));
  Decimal d;
  const char* p = text;
  for (; *p != 'e'; ++p) {
    if (*p >= '0' && *p <= '9') d.digits += *p;
  }
  d.exponent = std::atoi(p + 1);
  return d;
}

// The decimal one unit above in the last digit.
Decimal OneUp(Decimal d) {
  auto digit = d.digits.rbegin();
  for (; digit != d.digits.rend() && *digit == '9'; ++digit) *digit = '0';
  if (digit != d.digits.rend()) {
    ++*digit;
  } else {  // 99 -> 100, written 10 with the exponent one up
    d.digits.insert(d.digits.begin(), '1');
    d.digits.pop_back();
    ++d.exponent;
  }
  return d;
}

// Written without a decimal point ("12345e-4"), which strtof reads alike in every locale.
bool ReadsBackAs(const Decimal& d, float value) {
  const std::string text =
      d.digits + 'e' + std::to_string(d.exponent - static_cast<int>(d.digits.size()) + 1);
  return std::strtof(text.c_str(), nullptr) == std::fabs(value);
}

std::string Scientific(const Decimal& d) {
  std::string text(1, d.digits[0]);
  if (d.digits.size() > 1) text += '.' + d.digits.substr(1);
  char exponent[16];  // room for any int, though a float's exponent has two digits or three
  std::snprintf(exponent, sizeof exponent, "e%c%02d", d.exponent < 0 ? '-' : '+',
                std::abs(d.exponent));
  return text + exponent;
}

std::string Plain(const Decimal& d, float value) {
  const int count = static_cast<int>(d.digits.size());
  if (d.exponent < 0) return "0." + std::string(-d.exponent - 1, '0') + d.digits;
  if (d.exponent < count - 1) {
    return d.digits.substr(0, d.exponent + 1) + '.' + d.digits.substr(d.exponent + 1);
  }
  // A whole number: of the texts of this length the exact one lies nearest the value.
  char text[64];
  std::snprintf(text, sizeof text, "%.0f", static_cast<double>(std::fabs(value)));
  return text;
}

}  // namespace

std::string ShortestText(float value) {
  const std::string sign = std::signbit(value) ? "-" : "";
  if (std::isnan(value)) return sign + "nan";
  if (std::isinf(value)) return sign + "inf";
  Decimal d;
  for (int count = 1; count <= 9; ++count) {  // 9 digits always read back (FLT_DECIMAL_DIG)
    d = Rounded(value, count);
    if (ReadsBackAs(d, value)) break;
    // At a power of two the gap below the value is half the gap above it: the nearest
    // decimal may lie below, outside, while the next one up still reads back.
    if (ReadsBackAs(OneUp(d), value)) {
      d = OneUp(d);
      break;
    }
  }
  const std::string plain = Plain(d, value);
  const std::string scientific = Scientific(d);
  return sign + (scientific.size() < plain.size() ? scientific : plain);
}

}  // namespace lv
