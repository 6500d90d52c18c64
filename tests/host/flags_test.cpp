// The flag mode's command line: which command lines it reads (the rest keeps the "/"
// dispatch), what a good one asks for, the one line and status 2 of a bad one, and --help,
// read in memory and, for the streams and the statuses, from the built program without a
// display.
#include "app/flags.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/program.h"

namespace lv {
namespace {

using Args = std::vector<std::string>;
using Settings = std::map<std::string, std::string>;

// Names a failing row by its command line: {"--shells", "4"} becomes "--shells 4" in quotes, and
// no arguments at all give an empty pair of quotes.
std::string Joined(const Args& args) {
  std::string text;
  for (const std::string& a : args) text += (text.empty() ? "" : " ") + a;
  return "\"" + text + "\"";
}

// A command line and whether the flag mode takes it; false leaves it to the "/" dispatch.
struct WhichCase {
  Args args;
  bool flags;
};

// The rows have no name function, so GoogleTest numbers them; a row put in the middle shifts the
// numbers of those after it. Joined in the messages is what identifies a row.
class ReadsAsFlagsOf : public ::testing::TestWithParam<WhichCase> {};

// ReadsAsFlags only decides who reads the line, not whether it is good: "--bogus" is true here,
// and it is ReadFlags that refuses it.
TEST_P(ReadsAsFlagsOf, ADoubleDashOrAHostsFlagByItsExactName) {
  EXPECT_EQ(ReadsAsFlags(GetParam().args), GetParam().flags) << Joined(GetParam().args);
}

// The near misses fix the rule. "-shells=20" counts because the name ends at the equals sign,
// while "-rooted" does not, although it begins with the name of a flag. An unknown word with two
// dashes counts even after "/S", and an unknown word with one dash does not.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadsAsFlagsOf,
    ::testing::Values(
        // The "/" dispatch's own cases stay with it, whatever follows the switch.
        WhichCase{{}, false}, WhichCase{{"/S"}, false}, WhichCase{{"/s", "1234"}, false},
        WhichCase{{"/p", "1234"}, false}, WhichCase{{"/c"}, false}, WhichCase{{"-S"}, false},
        WhichCase{{"x"}, false}, WhichCase{{"/S", "-platform", "minimal"}, false},
        WhichCase{{"/S", "-display", ":999"}, false},
        // One dash: every flag of the table by its exact name, and -h; no other word.
        WhichCase{{"-h"}, true}, WhichCase{{"-help"}, true}, WhichCase{{"-version"}, true},
        WhichCase{{"-shells", "20"}, true}, WhichCase{{"-shells=20"}, true},
        WhichCase{{"-rooted"}, false}, WhichCase{{"-foo"}, false}, WhichCase{{"-"}, false},
        WhichCase{{"-root"}, true}, WhichCase{{"-window-id", "0x2a"}, true},
        WhichCase{{"-fps"}, true}, WhichCase{{"-delay", "20000"}, true},
        WhichCase{{"-visual", "5"}, true}, WhichCase{{"-add-to-xscreensaver"}, true},
        // Two dashes anywhere.
        WhichCase{{"--help"}, true}, WhichCase{{"--bogus"}, true},
        WhichCase{{"/S", "--fps"}, true}));

// A good command line and the whole run it asks for. The last three members have defaults, so a
// row names them only when it is about the seed, the settings file or xscreensaver's entry; being
// positional, a row that sets a later one must also fill those before it.
struct RunCase {
  Args args;
  // Handed to ReadFlags as an argument, so no test here has to touch the real environment; empty
  // means the variable is not set.
  std::optional<std::string> variable;  // XSCREENSAVER_WINDOW
  Target target;
  // 0 wherever the target is not a window given by its id.
  std::uint32_t windowId;
  bool fps;
  // The keys and texts as the settings file would have them, such as O1 for --shells.
  Settings settings;
  std::optional<std::uint64_t> seed = std::nullopt;
  bool readsSettingsFile = true;
  bool addsToXScreenSaver = false;
};

class ReadFlagsOf : public ::testing::TestWithParam<RunCase> {};

// Every row checks every member, so a flag that changes something besides its own part of the run
// fails too.
TEST_P(ReadFlagsOf, GivesTheWindowTheFrameRateAndTheSettingsGiven) {
  const RunCase& c = GetParam();
  const auto read = ReadFlags(c.args, c.variable);
  // Stops the row before std::get<FlagRun>, which would throw on a FlagEnd; the message shows the
  // line that ReadFlags ended with.
  ASSERT_TRUE(std::holds_alternative<FlagRun>(read))
      << Joined(c.args) << ": " << std::get<FlagEnd>(read).err;
  const FlagRun& run = std::get<FlagRun>(read);
  EXPECT_EQ(run.target, c.target) << Joined(c.args);
  EXPECT_EQ(run.windowId, c.windowId) << Joined(c.args);
  EXPECT_EQ(run.render.showFrameRate, c.fps) << Joined(c.args);
  // No row sets this: 800 has to hold for every run in flag mode, whatever its flags.
  EXPECT_EQ(run.render.overlayMinWidth, 800) << Joined(c.args);
  // Compares the whole map, so a setting that was not given must be absent, not filled in with its
  // default. The file's value could not show through otherwise.
  EXPECT_EQ(run.settings.values, c.settings) << Joined(c.args);
  // The seed is held twice, in the run and in its render settings, and both must agree, also when
  // there is none.
  EXPECT_EQ(run.seed, c.seed) << Joined(c.args);
  EXPECT_EQ(run.render.seed, c.seed) << Joined(c.args);
  EXPECT_EQ(run.readSettingsFile, c.readsSettingsFile) << Joined(c.args);
  EXPECT_EQ(run.addToXScreenSaver, c.addsToXScreenSaver) << Joined(c.args);
}

// The rows fix which source of the window wins. The variable counts only with --root, where "0x2a"
// is 2*16+10 = 42; with --window or --fullscreen it is ignored. An id from --window-id beats the
// variable and a -window that comes after it. Of a setting given twice the last stays: --shells 30
// --shells 40 gives O1=40. The methods easy, speedy, normal and old become C1 0 to 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadFlagsOf,
    ::testing::Values(
        RunCase{{"--fps"}, std::nullopt, Target::kFullScreen, 0, true, {}},
        // The full screen by name, whatever the host's variable says.
        RunCase{{"--fullscreen"}, "0x2a", Target::kFullScreen, 0, false, {}},
        RunCase{{"-fullscreen", "-fps"}, std::nullopt, Target::kFullScreen, 0, true, {}},
        RunCase{{"--window"}, "0x2a", Target::kOwnWindow, 0, false, {}},
        RunCase{{"--root"}, "0x2a", Target::kWindowId, 42, false, {}},
        RunCase{{"-root"}, "42", Target::kWindowId, 42, false, {}},
        RunCase{{"--root"}, std::nullopt, Target::kRootWindow, 0, false, {}},
        RunCase{{"--window", "--root"}, std::nullopt, Target::kRootWindow, 0, false, {}},
        // The settings dialog's preview: the window id wins over the variable.
        RunCase{{"--root", "--window-id", "0X1f"}, "0x2a", Target::kWindowId, 31, false, {}},
        RunCase{
            {"-window-id", "12345", "-window"}, std::nullopt, Target::kWindowId, 12345, false, {}},
        RunCase{{"--window-id=0xABC"}, std::nullopt, Target::kWindowId, 0xABC, false, {}},
        // The last of --fps and --no-fps counts.
        RunCase{{"--fps", "--no-fps"}, std::nullopt, Target::kFullScreen, 0, false, {}},
        RunCase{{"-no-fps", "-fps"}, std::nullopt, Target::kFullScreen, 0, true, {}},
        // The hosts' other flags are taken and change nothing.
        RunCase{{"-root", "-delay", "20000", "-visual", "TrueColor", "-mono", "-install",
                 "-noinstall", "-pair"},
                std::nullopt,
                Target::kRootWindow,
                0,
                false,
                {}},
        // The settings: each end of each range, and only the keys given.
        RunCase{{"--shells", "5", "--camera", "500", "--trail", "1", "--tick", "60", "--method",
                 "old", "--no-bursts", "--no-texture"},
                std::nullopt,
                Target::kFullScreen,
                0,
                false,
                {{"O1", "5"},
                 {"O2", "500"},
                 {"O3", "1"},
                 {"O4", "60"},
                 {"C1", "3"},
                 {"C2", "0"},
                 {"C3", "0"}}},
        RunCase{{"--shells=100", "--camera=10", "--trail=16", "--tick=20", "--method=easy"},
                std::nullopt,
                Target::kFullScreen,
                0,
                false,
                {{"O1", "100"}, {"O2", "10"}, {"O3", "16"}, {"O4", "20"}, {"C1", "0"}}},
        RunCase{
            {"--root", "--method", "normal"}, "0x2a", Target::kWindowId, 42, false, {{"C1", "2"}}},
        RunCase{{"--method", "speedy", "--shells", "30", "--shells", "40"},
                std::nullopt,
                Target::kFullScreen,
                0,
                false,
                {{"C1", "1"}, {"O1", "40"}}},
        // Every flag with one dash too, with its value after a space or an equals sign.
        RunCase{{"-shells", "50", "-method=old", "-no-texture", "-window"},
                std::nullopt,
                Target::kOwnWindow,
                0,
                false,
                {{"O1", "50"}, {"C1", "3"}, {"C3", "0"}}},
        // The seed, the file left out, the entry in xscreensaver's file.
        RunCase{{"--seed", "7", "--fps"}, std::nullopt, Target::kFullScreen, 0, true, {}, 7},
        RunCase{{"-seed=18446744073709551615", "-root"},
                "42",
                Target::kWindowId,
                42,
                false,
                {},
                18446744073709551615u},
        RunCase{{"--root", "--no-settings-file", "--trail", "3"},
                "42",
                Target::kWindowId,
                42,
                false,
                {{"O3", "3"}},
                std::nullopt,
                false},
        RunCase{{"-add-to-xscreensaver"},
                std::nullopt,
                Target::kFullScreen,
                0,
                false,
                {},
                std::nullopt,
                true,
                true}));

// The frame-exact clock, for measuring, only when asked for, in either form.
TEST(ReadFlags, StepsByFramesOnlyWithFrameExact) {
  // The first row shows that a seed alone does not bring the exact clock, the last that the clock
  // needs no seed. The vector is a temporary, but a range-for keeps it alive for the whole loop,
  // so the references in the binding stay valid.
  for (const auto& [args, exact] :
       std::vector<std::pair<Args, bool>>{{{"--seed", "7"}, false},
                                          {{"--frame-exact", "--seed", "7"}, true},
                                          {{"-root", "-frame-exact"}, true}}) {
    const auto read = ReadFlags(args, std::nullopt);
    ASSERT_TRUE(std::holds_alternative<FlagRun>(read)) << Joined(args);
    EXPECT_EQ(std::get<FlagRun>(read).render.frameExact, exact) << Joined(args);
  }
}

// A bad command line and the exact message for it. The line is written without its newline, which
// the test adds.
struct BadCase {
  Args args;
  // Needed where the variable is what is wrong: "--root" is good by itself and fails only because
  // XSCREENSAVER_WINDOW holds "window".
  std::optional<std::string> variable;
  std::string line;
};

class BadFlags : public ::testing::TestWithParam<BadCase> {};

// Goes through ReadFlags in memory; ProgramEnds below checks that the program passes such an end
// on to its streams and exit status.
TEST_P(BadFlags, EndWithOneLineSayingWhatIsWrongAndStatusTwo) {
  const BadCase& c = GetParam();
  const auto read = ReadFlags(c.args, c.variable);
  ASSERT_TRUE(std::holds_alternative<FlagEnd>(read)) << Joined(c.args);
  const FlagEnd& end = std::get<FlagEnd>(read);
  EXPECT_EQ(end.status, 2) << Joined(c.args);
  // The complaint belongs to err alone, so a script that reads standard output gets no part of it.
  EXPECT_EQ(end.out, "") << Joined(c.args);
  // An equality, so a second line or a missing newline fails as well as a wrong word.
  EXPECT_EQ(end.err, c.line + "\n") << Joined(c.args);
}

// Numbers are tried just outside their ranges: 4 and 101 for 5..100, 17 for 1..16, 4294967296 =
// 2^32 for a 32-bit window id and 18446744073709551616 = 2^64 for the seed. Window id 0 is refused
// too, being the value a run holds when it has no id. A "-1" after --delay or --seed is read as
// the value, not as a flag. Messages repeat the flag as typed, with one dash or two, without "=3",
// and with control bytes escaped.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadFlags,
    ::testing::Values(
        // An unknown flag as it was typed, and where the flags are listed.
        BadCase{{"--bogus"},
                std::nullopt,
                "lumivane: unknown flag \"--bogus\" (lumivane --help lists them)"},
        BadCase{{"-root", "-shell", "20"},
                std::nullopt,
                "lumivane: unknown flag \"-shell\" (lumivane --help lists them)"},
        BadCase{{"--foo=3"},
                std::nullopt,
                "lumivane: unknown flag \"--foo\" (lumivane --help lists them)"},
        BadCase{{"--\x1b]0;x\a"},
                std::nullopt,
                "lumivane: unknown flag \"--\\x1B]0;x\\x07\" (lumivane --help lists them)"},
        BadCase{{"--fps", "/S"},
                std::nullopt,
                "lumivane: unexpected argument \"/S\" among the flags "
                "(lumivane --help lists them)"},
        BadCase{{"--shells"}, std::nullopt, "lumivane: --shells wants a value: 5..100"},
        BadCase{{"--fps=1"}, std::nullopt, "lumivane: --fps takes no value, not \"1\""},
        // A value out of its range, named with the flag as typed.
        BadCase{{"--shells", "4"},
                std::nullopt,
                "lumivane: --shells wants a whole number 5..100, not \"4\""},
        BadCase{{"-shells", "101"},
                std::nullopt,
                "lumivane: -shells wants a whole number 5..100, not \"101\""},
        BadCase{{"--camera", "50.5"},
                std::nullopt,
                "lumivane: --camera wants a whole number 10..500, not \"50.5\""},
        BadCase{{"--trail", "17"},
                std::nullopt,
                "lumivane: --trail wants a whole number 1..16, not \"17\""},
        BadCase{{"--tick", "0"},
                std::nullopt,
                "lumivane: --tick wants a whole number 20..60, not \"0\""},
        BadCase{{"--method", "fast"},
                std::nullopt,
                "lumivane: --method wants easy|speedy|normal|old, not \"fast\""},
        BadCase{{"--window-id", "zz"},
                std::nullopt,
                "lumivane: --window-id wants a window id (decimal or 0x hex), not \"zz\""},
        BadCase{{"--window-id", "0"},
                std::nullopt,
                "lumivane: --window-id wants a window id (decimal or 0x hex), not \"0\""},
        BadCase{{"-window-id", "0x"},
                std::nullopt,
                "lumivane: -window-id wants a window id (decimal or 0x hex), not \"0x\""},
        BadCase{{"--window-id", "4294967296"},
                std::nullopt,
                "lumivane: --window-id wants a window id (decimal or 0x hex), not \"4294967296\""},
        BadCase{{"--root"},
                "window",
                "lumivane: XSCREENSAVER_WINDOW wants a window id (decimal or 0x hex), not "
                "\"window\""},
        BadCase{{"--delay", "-1"},
                std::nullopt,
                "lumivane: --delay wants a whole number of microseconds, not \"-1\""},
        BadCase{{"--seed", "-1"},
                std::nullopt,
                "lumivane: --seed wants a whole number 0..2^64-1, not \"-1\""},
        BadCase{{"--seed", "18446744073709551616"},
                std::nullopt,
                "lumivane: --seed wants a whole number 0..2^64-1, not \"18446744073709551616\""}));

// Every flag, with what its value looks like: the names the .xml, the man page and the README
// use.
const std::vector<std::string> kHelpFlags{"--root",
                                          "--window",
                                          "--window-id <id>",
                                          "--fullscreen",
                                          "--fps",
                                          "--no-fps",
                                          "--delay <microseconds>",
                                          "--visual <visual>",
                                          "--mono",
                                          "--install",
                                          "--noinstall",
                                          "--pair",
                                          "--seed <N>",
                                          "--frame-exact",
                                          "--no-settings-file",
                                          "--add-to-xscreensaver",
                                          "--quit",
                                          "--background",
                                          "--help",
                                          "--version",
                                          "--shells <5..100>",
                                          "--camera <10..500>",
                                          "--trail <1..16>",
                                          "--tick <20..60>",
                                          "--method <easy|speedy|normal|old>",
                                          "--no-bursts",
                                          "--no-texture",
                                          "--palette <standard|warm|cool|gold|pastel|vivid>",
                                          "--countdown [HH:MM]",
                                          "--clock",
                                          "--monitors <each|span|mirror|primary>"};

// The help as one line of words: it wraps its sentences.
std::string Words(const std::string& text) {
  std::string words;
  std::istringstream in(text);
  // Reading by words drops each run of blanks and line ends and puts one space in its place, so
  // "few\n   (default 20)" becomes "few (default 20) ". Text searched for in the result must
  // therefore have single spaces.
  for (std::string word; in >> word;) words += word + ' ';
  return words;
}

// Checks the help twice over: line by line for its width and its list of flags, then as running
// words for the ranges, defaults and rules, so a sentence may be wrapped anew without a change
// here.
TEST(Help, ListsEveryFlagWithItsRangeAndTheSaversDefaultsAndTheRuleOfTheSettings) {
  const auto read = ReadFlags({"--help"}, std::nullopt);
  ASSERT_TRUE(std::holds_alternative<FlagEnd>(read));
  const FlagEnd& help = std::get<FlagEnd>(read);
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.err, "");
  std::vector<std::string> listed;
  std::istringstream lines(help.out);
  for (std::string line; std::getline(lines, line);) {
    // size() counts bytes, so a character outside ASCII would use up more than one of the 80.
    EXPECT_LE(line.size(), 80u) << line;
    // A flag's entry is indented by two spaces and ends at the next double space, so the single
    // space before its value stays in. In "  --seed <N>  text" the double space is found at 12,
    // and 12 - 2 = 10 characters from position 2 give "--seed <N>". With no double space, find
    // returns npos and substr takes the rest of the line.
    if (line.starts_with("  --")) listed.push_back(line.substr(2, line.find("  ", 2) - 2));
  }
  // Order counts as well: a new flag has to go into kHelpFlags at the place where the help shows
  // it.
  EXPECT_EQ(listed, kHelpFlags) << help.out;
  const std::string words = Words(help.out);
  // Each text must stand in the help in exactly these words. The long one is a single string:
  // literals without a comma between them are joined, so the spaces at their ends are part of the
  // sentence.
  for (const char* said :
       {"5 many .. 100 few (default 20)", "10 short .. 500 long (default 50)",
        "1 long .. 16 short (default 6)", "20 fast .. 60 slow (default 30)", "(default speedy)",
        // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): one sentence over three lines
        "A setting's flag always wins. A setting without its flag comes from the options "
        "dialog's settings file (~/.config/Lumivane2.ini), and where the file has none, from "
        "the saver's own default below; --no-settings-file leaves the file out.",
        "Every flag may also be written with one dash", "(also -h)"}) {
    EXPECT_NE(words.find(said), std::string::npos) << said << " in\n" << help.out;
  }
}

// The built program: the streams, the statuses, and no display needed for any of it.
test::Result RunWithoutDisplay(const Args& args) {
  // The path of the built program goes first, as argv[0]; the row's arguments follow it.
  test::Argv argv{LUMIVANE_EXE};
  argv.insert(argv.end(), args.begin(), args.end());
  // The three variables through which a Qt program would find an X or Wayland display or be told
  // which platform plugin to load.
  return test::Run(argv, test::Environment({"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}));
}

// One run of the real program. Here err is the whole of standard error with its newline, unlike
// the line in BadCase.
struct EndCase {
  Args args;
  int status;
  std::string outStart;  // what standard output starts with
  std::string err;
};

class ProgramEnds : public ::testing::TestWithParam<EndCase> {};

// --help, --version and bad flags must be answered before anything tries to open a display;
// otherwise the status or standard error would differ here.
TEST_P(ProgramEnds, WithTheseStreamsAndStatusWithoutADisplay) {
  const EndCase& c = GetParam();
  const test::Result r = RunWithoutDisplay(c.args);
  EXPECT_EQ(r.status, c.status) << Joined(c.args) << ": " << r.err;
  // Only the beginning is compared, since the full help is checked in memory above. An empty
  // outStart matches any output, so the rows with status 2 rest on the status and on standard
  // error; that a bad line has no out text is checked in BadFlags.
  EXPECT_TRUE(r.out.starts_with(c.outStart)) << Joined(c.args) << ": " << r.out;
  EXPECT_EQ(r.err, c.err) << Joined(c.args);
}

// Both spellings of the flags are run, and -h also after another flag, where help still wins over
// starting the show. LUMIVANE_VERSION must be a string literal, because it is joined to the texts
// on either side of it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramEnds,
    ::testing::Values(EndCase{{"--help"}, 0, "Usage: lumivane [flags]\n", ""},
                      EndCase{{"-help"}, 0, "Usage: lumivane [flags]\n", ""},
                      EndCase{{"-h"}, 0, "Usage: lumivane [flags]\n", ""},
                      EndCase{{"-root", "-h"}, 0, "Usage: lumivane [flags]\n", ""},
                      EndCase{{"--version"}, 0, "lumivane " LUMIVANE_VERSION "\n", ""},
                      EndCase{{"-version"}, 0, "lumivane " LUMIVANE_VERSION "\n", ""},
                      EndCase{{"-root", "--tick", "61"},
                              2,
                              "",
                              "lumivane: --tick wants a whole number 20..60, not \"61\"\n"},
                      EndCase{{"--foo"},
                              2,
                              "",
                              "lumivane: unknown flag \"--foo\" (lumivane --help lists them)\n"}));

}  // namespace
}  // namespace lv
