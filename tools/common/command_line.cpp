/*
 * Walks argv one option at a time: Next steps to an option and splits off its "=value", then Value
 * or OptionalValue fetches its text, so a value must be taken before Next runs again. The parsers
 * turn that text into numbers, palettes or stored settings. Bad text ends in a thrown BadOption,
 * except in ParseReal, which returns nothing and leaves the message to its caller. The names and
 * values handed out are views into argv, not copies.
 */
#include "tools/common/command_line.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "base/named_rows.h"
#include "settings/conversions.h"
#include "settings/printable.h"

namespace lv::tools {

std::optional<double> ParseReal(std::string_view text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars also reads "inf" and "nan", hence isfinite; the end test refuses "5s", which would
  // otherwise give 5.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

std::uint64_t ParseSeed(std::string_view value) {
  const auto seed = ParseWhole<std::uint64_t>(value);
  if (!seed) throw BadOption{"--seed wants a whole number, not " + QuotedValue(value)};
  return *seed;
}

const NamedPalette& ParsePalette(std::string_view value) {
  const NamedPalette* palette = FindByName(kPalettes, value);
  if (!palette)
    throw BadOption{"--palette wants " + JoinedNames(kPalettes) + ", not " + QuotedValue(value)};
  return *palette;
}

std::int64_t ParseCount(std::string_view name, std::string_view value, std::int64_t least) {
  const auto count = ParseWhole<std::int64_t>(value);
  if (!count || *count < least) {
    throw BadOption{"--" + std::string(name) + " wants a whole number " + std::to_string(least) +
                    " or more, not " + QuotedValue(value)};
  }
  return *count;
}

std::optional<std::string_view> CommandLine::Next() {
  if (next_ >= argc_) return std::nullopt;
  const std::string_view arg = argv_[next_++];
  if (arg == "--help" || arg == "-h") {
    std::fputs(usage_, stdout);
    std::exit(0);
  }
  if (arg.substr(0, 2) != "--") throw BadOption{"unexpected argument \"" + std::string(arg) + "\""};
  name_ = arg.substr(2);
  // Without the reset, an earlier option's "=value" would be taken for this one's.
  inlineValue_.reset();
  // The first "=" splits: --out=a=b gives the name out and the value a=b.
  if (const auto eq = name_.find('='); eq != std::string_view::npos) {
    inlineValue_ = name_.substr(eq + 1);
    name_ = name_.substr(0, eq);
  }
  return name_;
}

std::string_view CommandLine::Value() {
  // "--out=" holds an empty value, not none, so the next argument stays unread.
  if (inlineValue_) return *inlineValue_;
  if (next_ >= argc_) throw BadOption{"--" + std::string(name_) + " needs a value"};
  return argv_[next_++];
}

std::string_view CommandLine::OptionalValue() {
  if (inlineValue_) return *inlineValue_;
  // In "--countdown --clock" the second argument is left for Next to read as an option.
  if (next_ >= argc_ || std::string_view(argv_[next_]).starts_with('-')) return {};
  return argv_[next_++];
}

BadOption CommandLine::Unknown() const {
  return {"unknown option " + QuotedValue("--" + std::string(name_))};
}

const SettingKey* FindSettingOption(std::string_view name) {
  for (const SettingKey& key : kSettingKeys)
    if (name == key.key) return &key;
  return nullptr;
}

bool TakeSettingOption(MemoryStore& store, std::string_view name, std::string_view text) {
  const SettingKey* key = FindSettingOption(name);
  if (!key) return false;
  // The saver reads O2 and O3 as doubles and the rest as 16-bit integers.
  const bool isDouble =
      key->key == Setting(kCameraInterval).key || key->key == Setting(kTrails).key;
  if (isDouble ? !ParseNumber(text) : !ToInt16(text)) {
    throw BadOption{"--" + std::string(key->key) + " wants " +
                    (isDouble ? "a number" : "a whole number that fits 16 bits") + ", not " +
                    QuotedValue(text)};
  }
  // The text is stored, not the number just checked; a repeated option overwrites the earlier one.
  store.values[std::string(key->key)] = std::string(text);
  return true;
}

int ReportBadOption(const char* tool, const char* usage, const BadOption& bad) {
  std::fprintf(stderr, "%s: %s\n%s", tool, bad.message.c_str(), usage);
  return 2;
}

}  // namespace lv::tools
