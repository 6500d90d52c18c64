// A time of day as the countdown's flag and its key in the settings file write it: "HH:MM",
// read also as "H:MM", 00:00..23:59.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lv {

struct TimeOfDay {
  int hour = 0, minute = 0;
};

// Nothing for any other text, blanks around it included.
std::optional<TimeOfDay> ParseTimeOfDay(std::string_view text);

// "07:05".
std::string TimeOfDayText(TimeOfDay time);

}  // namespace lv
