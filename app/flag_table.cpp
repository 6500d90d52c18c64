/*
 * Builds one list of flags from three sources: the fixed rows here, rows derived from
 * kSettingKeys, and the choices. The list is made on the first call of Flags() and not changed
 * afterwards, so the pointers FindFlag hands out stay good while the program runs.
 * IsSingleDashFlag uses the same lookup, so a row added to any source is recognised there too.
 */
#include "app/flag_table.h"

#include <array>

#include "app/choice_flags.h"

namespace lv {

namespace {

// Views of string literals, which let the table be constexpr; MakeFlags copies them into the
// owning strings of a FlagDoc.
struct TableFlag {
  std::string_view name, valueName, help;
};

constexpr std::string_view kIgnored = "taken for the host's sake; ignored";

// The flags of every stock xscreensaver hack, which the hosts may pass in either form, then
// the program's own.
constexpr std::array<TableFlag, 20> kTableFlags{{
    {kRootFlag, "", "draw on the host's window, $XSCREENSAVER_WINDOW, else on the root window"},
    {kWindowFlag, "", "draw in a window of its own (600x480), to try the show out"},
    {kWindowIdFlag, "id",
     "draw on this X window (decimal, or hexadecimal after 0x); wins over --root and --window"},
    {kFullScreenFlag, "",
     "full screen on every monitor (on Wayland, every output) until a click or a key, one copy "
     "at a time: what the flags give without --root, --window or --window-id"},
    {kFpsFlag, "", "show the frame rate in the bottom left corner"},
    {kNoFpsFlag, "", "do not show the frame rate (the default)"},
    {kDelayFlag, "microseconds",
     "taken for the host's sake; the show keeps its own pace (see --tick)"},
    {"visual", "visual", kIgnored},
    {"mono", "", kIgnored},
    {"install", "", kIgnored},
    {"noinstall", "", kIgnored},
    {"pair", "", kIgnored},
    {kSeedFlag, "N",
     "seed the show's random source with N (0..2^64-1): the same sky every run; a second "
     "monitor gets N+1, a third N+2; with --fps the seed shows beside the frame rate"},
    {kFrameExactFlag, "",
     "for measuring: the show steps one tick a frame, however long the frames take, so that "
     "with --seed two runs draw the same frames; it keeps the tick's pace while the machine "
     "keeps up"},
    {kNoSettingsFileFlag, "",
     "read no settings file: a setting without its flag keeps the saver's own default "
     "(xscreensaver's settings pane passes this)"},
    {kAddToXScreenSaverFlag, "",
     "add the show to ~/.xscreensaver's programs as \"Lumivane Plus\" and select it, then end"},
    {kQuitFlag, "", "end the full-screen show that runs for this user (status 1 when none runs)"},
    {kBackgroundFlag, "",
     "Wayland: a lock screen's background on every output, or on the one "
     "$SWAYLOCK_PLUGIN_OUTPUT_NAME names, on the connection in $WAYLAND_SOCKET"},
    {kHelpFlag, "", "print this list on standard output and end (also -h)"},
    {kVersionFlag, "", "print the version and end"},
}};

// An alias and not a row, so it stays out of the list. FindFlag returns the row named "help" for
// it, and code that compares names needs no case for "h".
constexpr std::string_view kHelpAlias = "h";

// Where the two ends of a bar lead: "5 many .. 100 few".
std::string BarHelp(const SettingKey& key) {
  return std::string(key.caption) + ": " + std::to_string(key.min) + " " +
         std::string(key.minSense) + " .. " + std::to_string(key.max) + " " +
         std::string(key.maxSense) + " (default " + std::to_string(key.saverDefault) + ")";
}

std::string MethodHelp(const SettingKey& key) {
  std::string help = std::string(key.caption) + ":";
  for (const DisplayMethod& m : kDisplayMethods) {
    // Comparing addresses tells the first row, which gets no comma before it.
    help += (&m == &kDisplayMethods.front() ? " " : ", ");
    help += std::string(m.word) + " (" + std::string(m.caption) + ")";
  }
  // The default is used as an index, so the rows of kDisplayMethods must stand in the order of the
  // setting's values.
  return help + " (default " + std::string(kDisplayMethods[key.saverDefault].word) + ")";
}

std::vector<FlagDoc> MakeFlags() {
  std::vector<FlagDoc> flags;
  for (const TableFlag& f : kTableFlags)
    flags.push_back({std::string(f.name), std::string(f.valueName), std::string(f.help)});
  for (const SettingKey& key : kSettingKeys) {
    // A kind of control without a case here would leave its setting without a flag.
    switch (key.control) {
      case Control::kBar:
        flags.push_back({SettingFlag(key), SettingValueWords(key), BarHelp(key)});
        break;
      case Control::kList:
        flags.push_back({SettingFlag(key), SettingValueWords(key), MethodHelp(key)});
        break;
      case Control::kBox:
        // The empty value name makes this a flag that takes no value: giving it is what turns the
        // setting off.
        flags.push_back({SettingFlag(key), "", std::string(key.caption) + " off (default on)"});
        break;
    }
  }
  // The loop keeps the returned list alive until it ends, so its strings can be moved out instead
  // of copied.
  for (FlagDoc& choice : ChoiceFlags()) flags.push_back(std::move(choice));
  return flags;
}

}  // namespace

// The values count from 0, hence the + 1: a maximum of 3 would need four words. A table of another
// length stops the build, before an index could miss its word.
static_assert(kDisplayMethods.size() == static_cast<std::size_t>(Setting(kMethod).max) + 1,
              "one word for each value of the display method");

const std::vector<FlagDoc>& Flags() {
  static const std::vector<FlagDoc> kFlags = MakeFlags();
  return kFlags;
}

// The name must match exactly, case included. The first match wins, so a name used again by a
// later source would be out of reach.
const FlagDoc* FindFlag(std::string_view name) {
  if (name == kHelpAlias) name = kHelpFlag;
  for (const FlagDoc& f : Flags())
    if (f.name == name) return &f;
  return nullptr;
}

bool IsSingleDashFlag(std::string_view argument) {
  if (argument.size() < 2 || argument[0] != '-' || argument[1] == '-') return false;
  // The name starts after the dash, hence the - 1: in "-shells=50" the '=' is at 7 and the name is
  // 6 long. Without '=' the count is npos - 1, still longer than the argument, and substr takes
  // all the rest.
  const std::string_view name = argument.substr(1, argument.find('=') - 1);
  return FindFlag(name) != nullptr;
}

}  // namespace lv
