// The show put into xscreensaver's init file as text: a table of files as people and
// xscreensaver-settings write them, the file that comes out, and the number of our entry. Every
// file that comes out runs the show already, so a second pass changes nothing.
#include "app/xscreensaver_init_file.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace lv {
namespace {

struct FileCase {
  const char* name;
  std::string in, out;
  int selected;
  bool added;
  bool enabled = false;
};

void PrintTo(const FileCase& c, std::ostream* out) { *out << c.name; }

// xscreensaver-settings writes the programs one to a line, after tabs, the last line empty.
const std::string kWrittenBySettings =
    "# XScreenSaver Preferences File\n"
    "# Written by xscreensaver-settings 6.06 for user\n"
    "\n"
    "timeout:\t0:10:00\n"
    "mode:\t\trandom\n"
    "selected:\t-1\n"
    "\n"
    "programs:\t\t\t\t\t\t\t      \\\n"
    "\t\t\t\tmaze --root\t\t\t\t    \\n\\\n"
    "  GL: \t\t\t\tsuperquadrics --root\t\t\t    \\n\\\n"
    "-\t\t\t\tpyro --root\t\t\t\t    \\n\\\n"
    "\t\t\t\t\t\t\t  \\n\\n\n"
    "\n"
    "pointerHysteresis:\t10\n";

const std::string kOurs = "GL: \"Lumivane Plus\" lumivane --root";

class SelectTheShowOf : public ::testing::TestWithParam<FileCase> {};

TEST_P(SelectTheShowOf, ChangesOnlyWhatItMustAndASecondPassNothing) {
  const FileCase& c = GetParam();
  const SelectedShow show = SelectTheShow(c.in);
  EXPECT_EQ(show.text, c.out);
  EXPECT_EQ(show.changed, c.out != c.in);
  EXPECT_EQ(show.added, c.added);
  EXPECT_EQ(show.enabled, c.enabled);
  EXPECT_EQ(show.selected, c.selected);
  const SelectedShow again = SelectTheShow(show.text);
  EXPECT_FALSE(again.changed) << again.text;
  EXPECT_EQ(again.text, show.text);
  EXPECT_EQ(again.selected, c.selected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SelectTheShowOf,
    ::testing::Values(
        // No file: only the three lines the show needs; xscreensaver's defaults do the rest.
        FileCase{"NoFile", "", "programs: " + kOurs + "  \\n\nmode: one\nselected: 0\n", 0, true},
        // The settings dialog's file: our entry after the others (a left-out one counts, the
        // empty end does not); mode and selected replaced in place; every other byte kept.
        FileCase{"WrittenBySettings", kWrittenBySettings,
                 "# XScreenSaver Preferences File\n"
                 "# Written by xscreensaver-settings 6.06 for user\n"
                 "\n"
                 "timeout:\t0:10:00\n"
                 "mode:\t\tone\n"
                 "selected:\t3\n"
                 "\n"
                 "programs:\t\t\t\t\t\t\t      \\\n"
                 "\t\t\t\tmaze --root\t\t\t\t    \\n\\\n"
                 "  GL: \t\t\t\tsuperquadrics --root\t\t\t    \\n\\\n"
                 "-\t\t\t\tpyro --root\t\t\t\t    \\n\\\n"
                 "  " +
                     kOurs +
                     "  \\n\\\n"
                     "\t\t\t\t\t\t\t  \\n\\n\n"
                     "\n"
                     "pointerHysteresis:\t10\n",
                 3, true},
        // A programs line of one line: it goes on into ours.
        FileCase{"OneLineOfPrograms", "programs: maze --root\nlock: False\n",
                 "programs: maze --root\\\n\\n  " + kOurs +
                     "  \\n\nlock: False\nmode: one\n"
                     "selected: 1\n",
                 1, true},
        FileCase{"OneLineEndingInASeparator", "programs: maze --root \\n\n",
                 "programs: maze --root \\n\\\n  " + kOurs + "  \\n\nmode: one\nselected: 1\n", 1,
                 true},
        // An entry of ours anywhere, by any path, is kept as it is and selected; empty entries
        // do not count. One left out of the random choice loses its '-': xscreensaver would
        // not run it.
        FileCase{"OursAlreadyThere",
                 "mode: one\nselected: 0\nprograms: maze --root \\n\\\n\\n\\n\\\n"
                 "  GL: \"Fireworks\" /usr/libexec/xscreensaver/lumivane --root --fps \\n\n",
                 "mode: one\nselected: 1\nprograms: maze --root \\n\\\n\\n\\n\\\n"
                 "  GL: \"Fireworks\" /usr/libexec/xscreensaver/lumivane --root --fps \\n\n",
                 1, false},
        FileCase{"OursLeftOut",
                 "mode: one\nselected: 0\nprograms: maze --root \\n\\\n"
                 "  - GL: \"Fireworks\" /usr/libexec/xscreensaver/lumivane --root --fps \\n\n",
                 "mode: one\nselected: 1\nprograms: maze --root \\n\\\n"
                 "   GL: \"Fireworks\" /usr/libexec/xscreensaver/lumivane --root --fps \\n\n",
                 1, false, true},
        // A file of CRLF lines gets CRLF lines, and keeps them where a value changes.
        FileCase{"CrLfLines", "timeout: 0:01:00\r\nmode: random\r\nprograms: maze --root \\n\r\n",
                 "timeout: 0:01:00\r\nmode: one\r\nprograms: maze --root \\n\\\r\n  " + kOurs +
                     "  \\n\r\nselected: 1\r\n",
                 1, true},
        FileCase{"CrLfContinued", "programs: \\\r\n maze --root \\n\\\r\n\r\nselected: 4\r\n",
                 "programs: \\\r\n maze --root \\n\\\r\n  " + kOurs +
                     "  \\n\\\r\n\r\nselected: 1\r\nmode: one\r\n",
                 1, true},
        // A last line going on with a backslash: what comes after is a record of its own.
        FileCase{"EndsGoingOn", "programs: maze --root \\n\\\n",
                 "programs: maze --root \\n\\\n  " + kOurs + "  \\n\\\n\nmode: one\nselected: 1\n",
                 1, true},
        FileCase{"EndsInABackslash", "programs: maze --root \\n\\",
                 "programs: maze --root \\n\\\n  " + kOurs + "  \\n\\\n\nmode: one\nselected: 1\n",
                 1, true},
        FileCase{"AlreadySelected", "programs: lumivane --root\nmode:  one \nselected: 0\n",
                 "programs: lumivane --root\nmode:  one \nselected: 0\n", 0, false},
        // Names that only look like ours, a comment, an earlier record of the same key.
        FileCase{
            "LookAlikes",
            "# programs: lumivane --root\nprograms: lumivane-x --root \\n xlumivane \\n\n"
            "mode: one\nmode: blank\n",
            "# programs: lumivane --root\nprograms: lumivane-x --root \\n xlumivane \\n\\\n  " +
                kOurs + "  \\n\nmode: one\nmode: one\nselected: 2\n",
            2, true},
        // A last line without its line end gets one before anything is added.
        FileCase{"NoLastLineEnd", "timeout: 0:01:00",
                 "timeout: 0:01:00\nprograms: " + kOurs + "  \\n\nmode: one\nselected: 0\n", 0,
                 true}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace lv
