/*
 * Converts between a clock time and its text: the parser splits at the first colon and gives both
 * halves to one digit check, each with its own limit.
 */
#include "settings/time_of_day.h"

#include <charconv>

namespace lv {

namespace {

// One or two digits and nothing else (from_chars alone takes a sign: "-0"), 0..most.
std::optional<int> Number(std::string_view text, int most) {
  if (text.empty() || text.size() > 2 || text.find_first_not_of("0123456789") != text.npos)
    return std::nullopt;
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value > most) return std::nullopt;
  return value;
}

}  // namespace

std::optional<TimeOfDay> ParseTimeOfDay(std::string_view text) {
  const auto colon = text.find(':');
  // Colon and minutes must make three characters: "7:05" passes (4 - 1 = 3), "7:5" does not.
  if (colon == std::string_view::npos || text.size() - colon != 3) return std::nullopt;
  const auto hour = Number(text.substr(0, colon), 23);
  const auto minute = Number(text.substr(colon + 1), 59);
  if (!hour || !minute) return std::nullopt;
  return TimeOfDay{*hour, *minute};
}

std::string TimeOfDayText(TimeOfDay time) {
  const auto twoDigits = [](int n) {
    // Right for 0..99 only, as each half gets exactly two characters: 7 gives "07".
    return std::string{static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
  };
  return twoDigits(time.hour) + ":" + twoDigits(time.minute);
}

}  // namespace lv
