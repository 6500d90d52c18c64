/*
 * Reads a command line of flags into a FlagRun, or into a FlagEnd with the texts and status to end
 * with. Split first pairs each flag with its value over the whole line, so an unknown flag is an
 * error even beside --help. ReadFlags then looks the pairs up by name through Last, checks their
 * values and fills the run; the first wrong value ends the reading.
 */
#include "app/flags.h"

#include <charconv>

#include "app/choice_flags.h"
#include "app/flag_help.h"
#include "app/flag_table.h"
#include "settings/conversions.h"
#include "settings/printable.h"

namespace lv {

namespace {

constexpr std::string_view kSeeHelp = " (lumivane --help lists them)";

// One flag as the command line gave it.
struct Given {
  // Points into the list that Flags() keeps; Split stores a Given after the lookup succeeded, so
  // this is not null.
  const FlagDoc* flag;
  // Error messages repeat this, so the user sees the flag with the dashes they typed.
  std::string typed;  // as typed, without any "=value": "-shells"
  std::string value;
};

FlagEnd Bad(const std::string& what) { return {2, "", "lumivane: " + what + "\n"}; }

// Whether the argument after the i-th is the value of its flag. A value in brackets may be left
// out ("--countdown [HH:MM]"): then only an argument that is no flag is its value.
bool TakesNextArgument(const FlagDoc& flag, const std::vector<std::string>& arguments,
                       std::size_t i) {
  if (flag.valueName.empty()) return false;
  // A required value is taken whatever it looks like: in "--seed --fps" the seed's value is
  // "--fps". At the end of the line the answer is still true, and Split reports the missing value.
  if (!flag.valueName.starts_with('[')) return true;
  return i + 1 < arguments.size() && !arguments[i + 1].starts_with('-');
}

// The flags in the order given, each with its value; or what is wrong with the line.
std::variant<std::vector<Given>, FlagEnd> Split(const std::vector<std::string>& arguments) {
  std::vector<Given> given;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view a = arguments[i];
    // A lone "-" is refused here too, as there is no name after the dash.
    if (a.size() < 2 || a[0] != '-')
      return Bad("unexpected argument " + QuotedValue(a) + " among the flags" +
                 std::string(kSeeHelp));
    const std::size_t dashes = a.starts_with("--") ? 2 : 1;
    const std::size_t equals = a.find('=');
    // Without '=' the position is npos and substr takes the whole argument. The first '=' divides,
    // so a value may hold more of them.
    const std::string_view typed = a.substr(0, equals);
    const FlagDoc* flag = FindFlag(typed.substr(dashes));
    if (!flag) return Bad("unknown flag " + QuotedValue(typed) + std::string(kSeeHelp));
    Given g{flag, std::string(typed), ""};
    if (equals != std::string_view::npos) {
      // The '=' alone is enough to be refused: "--clock=" is an error even with nothing after it.
      if (flag->valueName.empty())
        return Bad(g.typed + " takes no value, not " + QuotedValue(a.substr(equals + 1)));
      g.value = a.substr(equals + 1);
    } else if (TakesNextArgument(*flag, arguments, i)) {
      // The step forward also keeps the loop from reading the value as a flag of its own.
      if (++i == arguments.size()) return Bad(g.typed + " wants a value: " + flag->valueName);
      g.value = arguments[i];
    }
    given.push_back(std::move(g));
  }
  return given;
}

// The last time the flag was given, or null.
const Given* Last(const std::vector<Given>& given, std::string_view name) {
  // The pairs are in the line's order, so the last match stays: "--seed 1 --seed 2" gives 2, and
  // the 1 is not checked. The result points into `given`, which must not change while it is in
  // use.
  const Given* last = nullptr;
  for (const Given& g : given)
    if (g.flag->name == name) last = &g;
  return last;
}

// The text the saver reads for a setting's flag, or what is wrong with its value.
std::variant<std::string, FlagEnd> SettingText(const SettingKey& key, const Given& g) {
  if (auto text = SettingTextOf(key, g.value)) return *text;
  return Bad(g.typed + " wants " + SettingWants(key) + ", not " + QuotedValue(g.value));
}

// Where the show runs, from the window flags and the host's variable.
std::optional<FlagEnd> ReadTarget(const std::vector<Given>& given,
                                  std::optional<std::string_view> xscreensaverWindow,
                                  FlagRun& run) {
  // The order of these branches ranks the flags, not their order on the line: --window-id, then
  // --root, then --window. With --window-id the host's variable is not looked at.
  if (const Given* g = Last(given, kWindowIdFlag)) {
    const auto id = ParseWindowId(g->value);
    if (!id)
      return Bad(g->typed + " wants a window id (decimal or 0x hex), not " + QuotedValue(g->value));
    run.target = Target::kWindowId;
    run.windowId = *id;
  } else if (Last(given, kRootFlag)) {
    if (xscreensaverWindow) {
      const auto id = ParseWindowId(*xscreensaverWindow);
      // A variable that is set but does not read ends the program; the root window is taken when
      // the variable is not set.
      if (!id)
        return Bad("XSCREENSAVER_WINDOW wants a window id (decimal or 0x hex), not " +
                   QuotedValue(*xscreensaverWindow));
      run.target = Target::kWindowId;
      run.windowId = *id;
    } else {
      run.target = Target::kRootWindow;
    }
  } else if (Last(given, kWindowFlag)) {
    run.target = Target::kOwnWindow;
  }
  // These two overwrite the target chosen above, and --quit comes last, so it wins over
  // --background. A bad window id has already returned its error by then.
  if (Last(given, kBackgroundFlag)) run.target = Target::kBackground;
  if (Last(given, kQuitFlag)) run.target = Target::kQuit;
  return std::nullopt;
}

}  // namespace

bool ReadsAsFlags(const std::vector<std::string>& arguments) {
  for (const std::string& a : arguments)
    if (a.starts_with("--") || IsSingleDashFlag(a)) return true;
  return false;
}

std::optional<std::uint32_t> ParseWindowId(std::string_view text) {
  int base = 10;
  // A bare "0x" is too short for this branch; read as decimal it stops at the 'x' and is refused
  // below.
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    // from_chars takes no prefix in base 16, so it is cut off first: "0x1F" is read as "1F", which
    // is 31.
    text.remove_prefix(2);
    base = 16;
  }
  std::uint32_t id = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id, base);
  // from_chars stops without an error at a character it cannot use, so "12ab" is caught by
  // comparing the end. A number beyond 32 bits sets the error, and 0 is no window in X.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || id == 0)
    return std::nullopt;
  return id;
}

std::variant<FlagRun, FlagEnd> ReadFlags(const std::vector<std::string>& arguments,
                                         std::optional<std::string_view> xscreensaverWindow) {
  auto split = Split(arguments);
  if (auto* bad = std::get_if<FlagEnd>(&split)) return *bad;
  const std::vector<Given>& given = std::get<std::vector<Given>>(split);
  // Asked before the values are checked, so "--seed abc --help" prints the help and ends with
  // status 0.
  if (Last(given, kHelpFlag)) return FlagEnd{0, HelpText(), ""};
  if (Last(given, kVersionFlag)) return FlagEnd{0, "lumivane " LUMIVANE_VERSION "\n", ""};

  FlagRun run;
  // The number is checked and then dropped; it does not go into the run.
  if (const Given* g = Last(given, kDelayFlag); g && !WholeNumber<std::uint32_t>(g->value))
    return Bad(g->typed + " wants a whole number of microseconds, not " + QuotedValue(g->value));
  if (const Given* g = Last(given, kSeedFlag)) {
    run.seed = WholeNumber<std::uint64_t>(g->value);
    // An empty optional marks the failure, so a seed of 0 passes.
    if (!run.seed)
      return Bad(g->typed + " wants a whole number 0..2^64-1, not " + QuotedValue(g->value));
  }
  for (const SettingKey& key : kSettingKeys) {
    const Given* g = Last(given, SettingFlag(key));
    if (!g) continue;
    auto text = SettingText(key, *g);
    if (auto* bad = std::get_if<FlagEnd>(&text)) return *bad;
    // Stored under the setting's key, which may differ from the flag's name.
    run.settings.values[std::string(key.key)] = std::get<std::string>(text);
  }
  for (const FlagDoc& choice : ChoiceFlags()) {
    if (const Given* g = Last(given, choice.name)) {
      if (const auto wrong = TakeChoice(choice.name, g->value, run.choices, run.render))
        return Bad(*wrong);
      // TakeFileChoices skips the names in this list, which is how a flag wins over the file's
      // key.
      run.choicesGiven.push_back(choice.name);
    }
  }
  if (auto bad = ReadTarget(given, xscreensaverWindow, run)) return *bad;

  // The last of --fps and --no-fps counts.
  for (const Given& g : given) {
    // One pass in the line's order lets each flag overwrite the other: "--fps --no-fps" ends with
    // the rate hidden.
    if (g.flag->name == kFpsFlag) run.render.showFrameRate = true;
    if (g.flag->name == kNoFpsFlag) run.render.showFrameRate = false;
  }
  run.render.overlayMinWidth = kPreviewWidth;
  run.render.seed = run.seed;
  run.render.frameExact = Last(given, kFrameExactFlag) != nullptr;
  run.readSettingsFile = !Last(given, kNoSettingsFileFlag);
  run.addToXScreenSaver = Last(given, kAddToXScreenSaverFlag) != nullptr;
  return run;
}

}  // namespace lv
