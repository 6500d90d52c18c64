// Where the flag mode's show takes each setting from: a flag given always wins; a setting
// without its flag comes from the options dialog's settings file, wherever the show runs;
// --no-settings-file (which xscreensaver's pane passes) leaves the file out, and the saver's own
// default fills in. The values are read as the show reads them, through the saver's readers.
#include "app/flag_settings.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/flags.h"
#include "settings/conversions.h"
#include "settings/memory_store.h"

namespace lv {
namespace {

using Args = std::vector<std::string>;

struct SourceCase {
  const char* fileTick;  // O4 in the settings file, or null when the file has none
  Args args;
  std::int16_t tick;  // what the show uses
};

void PrintTo(const SourceCase& c, std::ostream* out) {
  *out << "file O4=" << (c.fileTick ? c.fileTick : "(none)") << ",";
  for (const std::string& a : c.args) *out << ' ' << a;
}

class SettingSource : public ::testing::TestWithParam<SourceCase> {};

TEST_P(SettingSource, IsTheFlagElseTheFileElseTheSaversDefault) {
  const SourceCase& c = GetParam();
  MemoryStore file;
  if (c.fileTick) file.values["O4"] = c.fileTick;
  const auto read = ReadFlags(c.args, "0x2a");
  ASSERT_TRUE(std::holds_alternative<FlagRun>(read)) << std::get<FlagEnd>(read).err;
  const FlagsOverFile settings(std::get<FlagRun>(read), &file);
  std::ostringstream diagnostics;
  EXPECT_EQ(ReadSaverInt16(settings, Setting(kTick), diagnostics), c.tick);
  EXPECT_EQ(diagnostics.str(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingSource,
    ::testing::Values(
        // Nothing anywhere: the saver's own default.
        SourceCase{nullptr, {"--root"}, 30},
        // The dialog's value, in every place the show runs.
        SourceCase{"50", {"--root"}, 50}, SourceCase{"50", {"--window-id", "7"}, 50},
        SourceCase{"50", {"--window"}, 50}, SourceCase{"50", {"--fps"}, 50},
        // A flag wins, with or without the file.
        SourceCase{"50", {"--root", "--tick", "25"}, 25}, SourceCase{nullptr, {"-tick", "25"}, 25},
        // xscreensaver's pane: its line is the whole truth.
        SourceCase{"50", {"--root", "--no-settings-file"}, 30},
        SourceCase{"50", {"--root", "--no-settings-file", "--tick", "60"}, 60}));

TEST(FlagsOverFile, GivesEveryKeyFromItsOwnSource) {
  const MemoryStore file{{"O1", "40"}, {"C1", "2"}, {"C3", "1"}};
  const auto read = ReadFlags({"--method", "easy", "--no-texture", "--window"}, std::nullopt);
  const FlagsOverFile settings(std::get<FlagRun>(read), &file);
  EXPECT_EQ(settings.Get("O1"), "40");  // the file's
  EXPECT_EQ(settings.Get("C1"), "0");   // the flag's over the file's
  EXPECT_EQ(settings.Get("C3"), "0");
  EXPECT_EQ(settings.Get("O2"), std::nullopt);  // nowhere: the reader's default
  const FlagsOverFile noFile(std::get<FlagRun>(read), nullptr);
  EXPECT_EQ(noFile.Get("O1"), std::nullopt);
  EXPECT_EQ(noFile.Get("C1"), "0");
}

}  // namespace
}  // namespace lv
