// The command line of the tools that run the saver's loop: options written --name value or
// --name=value, the seven settings --O1 .. --C3 taken into a MemoryStore (whose texts then go
// through the saver's own readers), and the one way a bad line ends: "<tool>: <what is wrong>",
// the usage and exit status 2.
#pragma once

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

#include "settings/memory_store.h"
#include "settings/setting_keys.h"
#include "sim/palettes.h"

namespace lv::tools {

// What is wrong with the command line, without the tool's name.
struct BadOption {
  std::string message;
};

// All of text as a whole number of type T, or nothing when any of it is not, or it does not fit.
template <typename T>
std::optional<T> ParseWhole(std::string_view text) {
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// All of text as a finite number, or nothing.
std::optional<double> ParseReal(std::string_view text);

// The value of --seed: any whole number of 64 bits.
std::uint64_t ParseSeed(std::string_view value);

// The value of --palette: one of the palettes' names.
const NamedPalette& ParsePalette(std::string_view value);

// The value of --name, an option that counts: a whole number of at least least.
std::int64_t ParseCount(std::string_view name, std::string_view value, std::int64_t least);

// The arguments after the program's name, read one option at a time. Each tool decides for
// itself whether an option takes a value and when an unknown name is reported.
class CommandLine {
 public:
  CommandLine(int argc, char** argv, const char* usage) : argc_(argc), argv_(argv), usage_(usage) {}

  // The name of the next option (after "--", up to any "="), or nothing after the last one.
  // --help or -h prints the usage and ends the program with status 0; an argument that is
  // not an option is a BadOption.
  std::optional<std::string_view> Next();

  // Whether the current option came without "=value".
  bool Bare() const { return !inlineValue_; }

  // The current option's value: what follows its "=", or else the next argument, whatever it
  // looks like.
  std::string_view Value();

  // The value of an option whose value may be left out (--countdown [HH:MM]): what follows its
  // "=", or else the next argument when it does not begin with "-", or else "".
  std::string_view OptionalValue();

  // The BadOption for the current option's name being no option of the tool.
  BadOption Unknown() const;

 private:
  int argc_;
  char** argv_;
  const char* usage_;
  int next_ = 1;
  std::string_view name_;
  std::optional<std::string_view> inlineValue_;
};

// The key of a setting option name ("O1" .. "C3"), or nullptr for any other name.
const SettingKey* FindSettingOption(std::string_view name);

// For a setting option name, stores its text when it is a number the saver's reader of that
// key converts (a 16-bit whole number after rounding, or any number for O2 and O3) and
// returns true; throws BadOption for any other text. Returns false for any other name.
bool TakeSettingOption(MemoryStore& store, std::string_view name, std::string_view text);

// Prints "<tool>: <message>" and the usage to stderr; returns the exit status 2.
int ReportBadOption(const char* tool, const char* usage, const BadOption& bad);

// A tool's main: parse(line) reads the command line into the tool's options, then run(options)
// does the tool's work and returns its exit status.
template <typename Parse, typename Run>
int RunTool(int argc, char** argv, const char* tool, const char* usage, Parse parse, Run run) {
  std::invoke_result_t<Parse&, CommandLine&> options;
  try {
    CommandLine line(argc, argv, usage);
    options = parse(line);
  } catch (const BadOption& bad) {
    return ReportBadOption(tool, usage, bad);
  }
  return run(options);
}

}  // namespace lv::tools
