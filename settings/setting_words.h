// The seven settings as words: the flag that sets each (also a key of the web page's address),
// the values it takes, and the text the saver reads for a value given so. The flag mode's
// reader (app/flags.h), its help and the web page's settings read them here.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "settings/setting_keys.h"

namespace lv {

// "shells", "method"; a box that is on by default is turned off with "no-bursts", which takes
// no value.
std::string SettingFlag(const SettingKey& key);

// What the flag takes: "5..100", "easy|speedy|normal|old"; empty for a box.
std::string SettingValueWords(const SettingKey& key);

// The saver's text for the value given with the key's flag ("50", "2"; "0" for a box, whatever
// is given), or nothing when the value is not one the flag takes: a bar takes a whole number of
// its range, the method list one of its words.
std::optional<std::string> SettingTextOf(const SettingKey& key, std::string_view value);

// What to say of a value that is not taken: "a whole number 5..100", "easy|speedy|normal|old".
std::string SettingWants(const SettingKey& key);

}  // namespace lv
