// The flags of the choices beyond the seven settings: what each value makes of the run, that
// every choice is off without its flag, the optional time of --countdown, and the one line of
// a bad value.
#include "app/choice_flags.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

namespace lv {
namespace {

using Args = std::vector<std::string>;

struct ChoiceCase {
  const char* name;
  Args args;
  const char* palette;
  std::optional<CountdownTarget> countdown;
  bool clock;
  MonitorMode monitors;
};

void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

class Choices : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(Choices, MakeTheRunTheyName) {
  const ChoiceCase& c = GetParam();
  const auto read = ReadFlags(c.args, std::nullopt);
  ASSERT_TRUE(std::holds_alternative<FlagRun>(read)) << std::get<FlagEnd>(read).err;
  const FlagRun& run = std::get<FlagRun>(read);
  EXPECT_EQ(run.choices.scene.palette->name, c.palette);
  ASSERT_EQ(run.choices.scene.countdown.has_value(), c.countdown.has_value());
  if (c.countdown) {
    EXPECT_EQ(run.choices.scene.countdown->hour, c.countdown->hour);
    EXPECT_EQ(run.choices.scene.countdown->minute, c.countdown->minute);
  }
  EXPECT_EQ(run.render.showClock, c.clock);
  EXPECT_EQ(run.choices.monitors, c.monitors);
}

using M = MonitorMode;
INSTANTIATE_TEST_SUITE_P(
    Cases, Choices,
    ::testing::Values(
        ChoiceCase{"None", {"--root"}, "standard", std::nullopt, false, M::kEach},
        ChoiceCase{"Palette", {"--palette", "gold"}, "gold", std::nullopt, false, M::kEach},
        ChoiceCase{"PaletteOneDash", {"-palette=pastel"}, "pastel", std::nullopt, false, M::kEach},
        ChoiceCase{"CountdownAlone", {"--countdown"}, "standard", CountdownTarget{0, 0}, false,
                   M::kEach},
        ChoiceCase{"CountdownThenAFlag", {"--countdown", "--clock"}, "standard",
                   CountdownTarget{0, 0}, true, M::kEach},
        ChoiceCase{"CountdownAtATime", {"--countdown", "18:30", "--root"}, "standard",
                   CountdownTarget{18, 30}, false, M::kEach},
        ChoiceCase{"CountdownWithEquals", {"-countdown=7:05"}, "standard", CountdownTarget{7, 5},
                   false, M::kEach},
        ChoiceCase{"Clock", {"--clock"}, "standard", std::nullopt, true, M::kEach},
        ChoiceCase{"Monitors", {"--monitors", "mirror"}, "standard", std::nullopt, false,
                   M::kMirror},
        ChoiceCase{"All", {"--monitors", "span", "--palette", "warm", "--clock", "--countdown"},
                   "warm", CountdownTarget{0, 0}, true, M::kSpan}),
    [](const ::testing::TestParamInfo<ChoiceCase>& row) { return std::string(row.param.name); });

struct BadCase {
  Args args;
  const char* says;
};

TEST(Choices, ABadValueEndsWithStatusTwoAndSaysWhatItWants) {
  const BadCase cases[] = {
      {{"--palette", "red"}, "--palette wants standard|warm|cool|gold|pastel|vivid, not \"red\""},
      {{"--palette"}, "--palette wants a value"},
      {{"--countdown", "25:00"}, "--countdown wants a time of day HH:MM, 00:00..23:59, not \"25:00\""},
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
    EXPECT_NE(end.err.find(c.says), std::string::npos) << end.err;
  }
}

}  // namespace
}  // namespace lv
