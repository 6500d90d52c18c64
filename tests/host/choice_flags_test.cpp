// The flags of the choices beyond the seven settings: what each value makes of the run, that
// every choice is off without its flag, the optional time of --countdown, and the one line of
// a bad value; and the same choices from the settings file's [Choices], under the flags.
#include "app/choice_flags.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "app/choice_settings.h"
#include "os/ini_file_store.h"
#include "support/files.h"
#include "support/temp_dir.h"

namespace lv {
namespace {

using Args = std::vector<std::string>;

// One command line and what ReadFlags must make of it. The fields stand for different parts of the
// result: palette and countdown end up in the scene's choices, monitors beside them, and clock
// among the render settings.
struct ChoiceCase {
  const char* name;
  Args args;
  const char* palette;
  // Empty when the run must have no countdown at all. A bare --countdown is not empty: it gives
  // the target {0, 0}, midnight.
  std::optional<CountdownTarget> countdown;
  bool clock;
  MonitorMode monitors;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ChoiceCase; a failing row is then printed by its name.
void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

// Instantiated rows run under the suite name "Cases/Choices", so the plain TESTs below can use the
// name Choices without clashing with this fixture.
class Choices : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(Choices, MakeTheRunTheyName) {
  const ChoiceCase& c = GetParam();
  const auto read = ReadFlags(c.args, std::nullopt);
  // Must come before the std::get below, which throws when the variant holds the other type. The
  // message's own std::get<FlagEnd> is evaluated only when the assertion fails.
  ASSERT_TRUE(std::holds_alternative<FlagRun>(read)) << std::get<FlagEnd>(read).err;
  const FlagRun& run = std::get<FlagRun>(read);
  EXPECT_EQ(run.choices.scene.palette->name, c.palette);
  // An ASSERT, so that the two lines that dereference the run's countdown are reached only when it
  // has one.
  ASSERT_EQ(run.choices.scene.countdown.has_value(), c.countdown.has_value());
  if (c.countdown) {
    EXPECT_EQ(run.choices.scene.countdown->hour, c.countdown->hour);
    EXPECT_EQ(run.choices.scene.countdown->minute, c.countdown->minute);
  }
  EXPECT_EQ(run.render.showClock, c.clock);
  EXPECT_EQ(run.choices.monitors, c.monitors);
}

using M = MonitorMode;
// Each row changes one thing against "None", except "All" and "CountdownThenAFlag". The latter
// shows how the optional time is told apart: in "--countdown --clock" the next word is a flag, so
// the target stays 0:00 and the clock comes on, while "18:30" is taken as the time. The name
// function's results must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, Choices,
    ::testing::Values(
        ChoiceCase{"None", {"--root"}, "standard", std::nullopt, false, M::kEach},
        ChoiceCase{"Palette", {"--palette", "gold"}, "gold", std::nullopt, false, M::kEach},
        ChoiceCase{"PaletteOneDash", {"-palette=pastel"}, "pastel", std::nullopt, false, M::kEach},
        ChoiceCase{
            "CountdownAlone", {"--countdown"}, "standard", CountdownTarget{0, 0}, false, M::kEach},
        ChoiceCase{"CountdownThenAFlag",
                   {"--countdown", "--clock"},
                   "standard",
                   CountdownTarget{0, 0},
                   true,
                   M::kEach},
        ChoiceCase{"CountdownAtATime",
                   {"--countdown", "18:30", "--root"},
                   "standard",
                   CountdownTarget{18, 30},
                   false,
                   M::kEach},
        ChoiceCase{"CountdownWithEquals",
                   {"-countdown=7:05"},
                   "standard",
                   CountdownTarget{7, 5},
                   false,
                   M::kEach},
        ChoiceCase{"Clock", {"--clock"}, "standard", std::nullopt, true, M::kEach},
        ChoiceCase{
            "Monitors", {"--monitors", "mirror"}, "standard", std::nullopt, false, M::kMirror},
        ChoiceCase{"All",
                   {"--monitors", "span", "--palette", "warm", "--clock", "--countdown"},
                   "warm",
                   CountdownTarget{0, 0},
                   true,
                   M::kSpan}),
    [](const ::testing::TestParamInfo<ChoiceCase>& row) { return std::string(row.param.name); });

struct BadCase {
  Args args;
  const char* says;
};

// The rows cover a value outside the list, a missing value, a time out of range and a value given
// to a flag that has none. "25:00" after --countdown counts as its value and is refused as a time,
// not passed over as a stray word.
TEST(Choices, ABadValueEndsWithStatusTwoAndSaysWhatItWants) {
  const BadCase cases[] = {
      {{"--palette", "red"}, "--palette wants standard|warm|cool|gold|pastel|vivid, not \"red\""},
      {{"--palette"}, "--palette wants a value"},
      {{"--countdown", "25:00"},
       "--countdown wants a time of day HH:MM, 00:00..23:59, not \"25:00\""},
      {{"--countdown=noon"}, "--countdown wants a time of day"},
      {{"--monitors", "all"}, "--monitors wants each|span|mirror|primary, not \"all\""},
      {{"--clock=1"}, "takes no value"},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.args.front());
    const auto read = ReadFlags(c.args, std::nullopt);
    ASSERT_TRUE(std::holds_alternative<FlagEnd>(read));
    const FlagEnd& end = std::get<FlagEnd>(read);
    EXPECT_EQ(end.status, 2);
    // A search, not an equality: says holds only the part of the message that matters to the row.
    EXPECT_NE(end.err.find(c.says), std::string::npos) << end.err;
  }
}

// Outside text in a message, from the command line or from [Choices]: its control bytes as
// \xHH, and 64 kB of it cut to a line a person can read.
TEST(Choices, ABadValueIsQuotedPrintableAndCut) {
  // Terminal sequences that would set the window title and clear the screen if printed raw. A hex
  // escape in C++ swallows every hex digit after it, so the characters that follow each one here
  // must not be hex digits.
  const std::string control = "\x1B]0;title\x07\x1B[2J";
  const std::string huge(1 << 16, 'x');
  // The three choices that take a value. Each name serves twice, as the flag after "--" and as the
  // key in the file.
  for (const char* flag : {"palette", "countdown", "monitors"}) {
    SCOPED_TRACE(flag);
    const auto read = ReadFlags({"--" + std::string(flag), control}, std::nullopt);
    ASSERT_TRUE(std::holds_alternative<FlagEnd>(read));
    const std::string said = std::get<FlagEnd>(read).err;
    // The newline at the end of the searched text pins the closing quote to the end of the line,
    // so nothing may follow the escaped value.
    EXPECT_NE(said.find("not \"\\x1B]0;title\\x07\\x1B[2J\"\n"), std::string::npos) << said;

    test::TempDir dir;
    test::Spit(dir.Path() / "Lumivane2.ini", "[Choices]\n" + std::string(flag) + "=" + huge + "\n");
    const IniFileStore file(dir.Path() / "Lumivane2.ini");
    // --root alone gives no choice flag, so TakeFileChoices has to look at the file's value and
    // complain about it.
    auto run = std::get<FlagRun>(ReadFlags({"--root"}, std::nullopt));
    std::ostringstream fromFile;
    TakeFileChoices(file, run.choicesGiven, run.choices, run.render, fromFile);
    // The limit is for the whole message, its fixed words included, against 65536 bytes of value.
    // The next check wants the full length named even though the text is cut.
    EXPECT_LT(fromFile.str().size(), 400u);
    EXPECT_NE(fromFile.str().find("…\" (65536 bytes)"), std::string::npos) << fromFile.str();
  }
}

// One settings file with one command line over it, and the choices that must come out of the two.
struct FileCase {
  const char* name;
  const char* file;  // the settings file's text
  Args args;         // the command line over it
  const char* palette;
  bool countdown, clock;
  MonitorMode monitors;
  const char* says;  // part of what the diagnostics say, or "" for nothing
};

void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }

// TempDirTest already is a GoogleTest fixture, so the parameter comes from WithParamInterface;
// TestWithParam would bring in testing::Test a second time.
class FileChoices : public test::TempDirTest, public ::testing::WithParamInterface<FileCase> {};

TEST_P(FileChoices, FillWhatNoFlagGives) {
  const FileCase& c = GetParam();
  test::Spit(dir / "Lumivane2.ini", c.file);
  const IniFileStore file(dir / "Lumivane2.ini");
  auto read = ReadFlags(c.args, std::nullopt);
  ASSERT_TRUE(std::holds_alternative<FlagRun>(read));
  // Not const: TakeFileChoices writes the file's choices into this same run.
  FlagRun& run = std::get<FlagRun>(read);
  std::ostringstream said;
  // choicesGiven is what tells a choice made by flag from a default. In "TheFlagsWin" the flag
  // says each, which is also the default, and the file's span must still lose.
  TakeFileChoices(file, run.choicesGiven, run.choices, run.render, said);
  EXPECT_EQ(run.choices.scene.palette->name, c.palette);
  EXPECT_EQ(run.choices.scene.countdown.has_value(), c.countdown);
  EXPECT_EQ(run.render.showClock, c.clock);
  EXPECT_EQ(run.choices.monitors, c.monitors);
  if (*c.says) {
    EXPECT_NE(said.str().find(c.says), std::string::npos) << said.str();
  } else {
    // Good values, absent keys and a file without [Choices] must all pass in silence.
    EXPECT_EQ(said.str(), "");
  }
}

// "All" spells the section and one key in another case to show that case does not matter, and its
// blank countdown= turns the countdown on. In "BadValues" every bad value leaves its own default
// in place, while the text checked is that of the clock alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, FileChoices,
    ::testing::Values(
        FileCase{"Empty", "", {"--root"}, "standard", false, false, M::kEach, ""},
        FileCase{"OnlyTheSevenSettings",
                 "[Option]\nO1=30\n",
                 {"--root"},
                 "standard",
                 false,
                 false,
                 M::kEach,
                 ""},
        FileCase{"All",
                 "[Option]\nO1=30\n[choices]\nPalette=gold\ncountdown=\nclock=1\nmonitors=span\n",
                 {"--root"},
                 "gold",
                 true,
                 true,
                 M::kSpan,
                 ""},
        FileCase{"TheFlagsWin",
                 "[Choices]\npalette=gold\nmonitors=span\n",
                 {"--palette", "warm", "--monitors", "each"},
                 "warm",
                 false,
                 false,
                 M::kEach,
                 ""},
        FileCase{
            "ClockOff", "[Choices]\nclock=0\n", {"--root"}, "standard", false, false, M::kEach, ""},
        FileCase{"BadValues",
                 "[Choices]\nclock=yes\nmonitors=all\ncountdown=9\n",
                 {"--root"},
                 "standard",
                 false,
                 false,
                 M::kEach,
                 "[Choices] clock in the settings file: --clock is on with 1, off with 0, not "
                 "\"yes\"; left off"}),
    [](const ::testing::TestParamInfo<FileCase>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace lv
