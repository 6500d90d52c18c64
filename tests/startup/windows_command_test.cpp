/*
 * Checks, one table row per test, how ReadSaverCommand turns a command line and the presence of a
 * second copy into a command kind and an optional window.
 */
#include "app/windows_command.h"

#include <gtest/gtest.h>

#include <ostream>

namespace lv {
namespace {

struct CommandCase {
  const char* text;
  // Where true, the rows expect kAnotherCopyRuns whatever the text, even for "/s".
  bool anotherCopyRuns;
  SaverCommandKind kind;
  std::optional<std::uintptr_t> window;
};

// gtest finds this by argument-dependent lookup, so it must stay in CommandCase's namespace;
// otherwise a failing parameter prints as raw bytes.
void PrintTo(const CommandCase& c, std::ostream* out) {
  *out << '"' << c.text << '"' << (c.anotherCopyRuns ? " second copy" : "");
}

class SaverCommandOf : public ::testing::TestWithParam<CommandCase> {};

TEST_P(SaverCommandOf, IsWhatTheScreenSaverHostAsksFor) {
  const CommandCase& c = GetParam();
  const SaverCommand command = ReadSaverCommand(c.text, c.anotherCopyRuns);
  EXPECT_EQ(command.kind, c.kind) << '"' << c.text << '"';
  // Compares presence as well as value: "/S:1234" fails here if its number comes back as a window.
  EXPECT_EQ(command.window, c.window) << '"' << c.text << '"';
}

using K = SaverCommandKind;
// Rows vary prefix, letter case, separator and number base: "-P 0x1F0" must give window 496.
// Unrecognised switches, "/x" and "/cx", expect kOptions without a window.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaverCommandOf,
    ::testing::Values(
        CommandCase{"/s", false, K::kShow, {}}, CommandCase{"/S", false, K::kShow, {}},
        CommandCase{"-s", false, K::kShow, {}}, CommandCase{"/S:1234", false, K::kShow, {}},
        CommandCase{"/p 1234", false, K::kPreview, 1234},
        CommandCase{"-P 0x1F0", false, K::kPreview, 0x1F0},
        CommandCase{"/p:77", false, K::kPreview, 77},
        // A preview without a usable handle has nowhere to draw.
        CommandCase{"/p", false, K::kEnd, {}}, CommandCase{"/p 0", false, K::kEnd, {}},
        CommandCase{"/p window", false, K::kEnd, {}}, CommandCase{"", false, K::kOptions, {}},
        CommandCase{"/c", false, K::kOptions, {}}, CommandCase{"/c:4242", false, K::kOptions, 4242},
        CommandCase{"/C 4242", false, K::kOptions, 4242},
        CommandCase{"-c:17", false, K::kOptions, 17}, CommandCase{"/x", false, K::kOptions, {}},
        CommandCase{"/cx", false, K::kOptions, {}},
        CommandCase{"/s", true, K::kAnotherCopyRuns, {}},
        CommandCase{"/c", true, K::kAnotherCopyRuns, {}},
        CommandCase{"", true, K::kAnotherCopyRuns, {}}));

}  // namespace
}  // namespace lv
