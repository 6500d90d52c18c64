// The options dialog's choices of section [Choices] on a real X server: what the controls show
// for what the file holds, what OK writes (and what it leaves), and that what OK writes is what
// the show's reader (TakeFileChoices) makes of it. Cancel and closing: options_dialog_test.cpp.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QTime>
#include <QTimeEdit>
#include <algorithm>
#include <filesystem>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>

#include "app/choice_settings.h"
#include "dialog_fixture.h"
#include "os/ini_file_store.h"
#include "render/monitor_modes.h"
#include "settings/memory_store.h"
#include "sim/palettes.h"
#include "support/files.h"

namespace lv {
namespace {

using test::Click;
using test::Get;
using test::OptionsDialogTest;
using test::Slurp;
using test::Spit;

// What the four choices' controls show.
struct Shown {
  QString palette;
  bool countdown;
  QString time;  // the countdown's, shown (greyed) when it is off too
  bool clock;
  QString monitors;
  // Compares all five fields, so a test can hold a whole row of controls against its expectation
  // in one EXPECT_EQ.
  bool operator==(const Shown&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and prints a mismatch as readable text. For
// kDefaults it gives "standard no countdown 00:00 no clock each".
void PrintTo(const Shown& s, std::ostream* out) {
  *out << s.palette.toStdString() << (s.countdown ? " countdown " : " no countdown ")
       << s.time.toStdString() << (s.clock ? " clock " : " no clock ") << s.monitors.toStdString();
}

// Reads the controls as the user sees them, and checks on the way that the time edit is enabled
// exactly when its box is ticked. That check has to be an EXPECT: an ASSERT returns without a
// value and would not compile in a function that returns Shown.
Shown ShownChoices(const QWidget& form) {
  const auto* time = Get<QTimeEdit>(form, "countdownTime");
  const bool countdown = Get<QCheckBox>(form, "countdownBox")->isChecked();
  EXPECT_EQ(time->isEnabled(), countdown);
  return {Get<QComboBox>(form, "paletteList")->currentText(), countdown, time->text(),
          Get<QCheckBox>(form, "clockBox")->isChecked(),
          Get<QComboBox>(form, "monitorsList")->currentText()};
}

// What an untouched dialog shows when the file holds no choice that can be read. The time reads
// 00:00 although the countdown is off, because the greyed edit still has a text.
const Shown kDefaults{"standard", false, "00:00", false, "each"};

// Picks a list's item as its name reads.
void Pick(const QWidget& form, const char* list, const char* name) {
  // findText matches the whole name and its case by default, and gives -1 when there is no such
  // item. The ASSERT then leaves Pick alone, not the test that called it: the failure is recorded
  // and the test goes on with the list as it was.
  auto* combo = Get<QComboBox>(form, list);
  const int index = combo->findText(name);
  ASSERT_GE(index, 0) << list << " has no " << name;
  combo->setCurrentIndex(index);
}

struct StoredCase {
  const char* name;
  const char* file;  // after "[Option]\nO1=30\n"
  Shown shown;
};

void PrintTo(const StoredCase& c, std::ostream* out) { *out << c.name; }

class StoredChoices : public OptionsDialogTest, public ::testing::WithParamInterface<StoredCase> {};

// Opens the dialog on each file, compares the controls, then closes it without OK. The last
// comparison is of the file's whole text, so a dialog that tidied up "7:05" or added a missing key
// while filling itself would fail here.
TEST_P(StoredChoices, ShowWhatTheShowWouldReadAndWriteNothing) {
  const std::string before = std::string("[Option]\nO1=30\n") + GetParam().file;
  Spit(File(), before);
  IniFileStore store(File());
  auto form = Open(store);
  EXPECT_EQ(ShownChoices(*form), GetParam().shown);
  form->close();
  EXPECT_EQ(Slurp(File()), before);
}

// Keys are found in any case, but values are not: "Palette = pastel" is taken while "palette=Gold"
// falls back to the default. A time may come with a one-digit hour and is shown with two, 7:05 as
// 07:05. A countdown key with no value still ticks the box, which sets it apart from a missing
// key. 24:00 lies past the last minute of the day, 23:59, and counts as unreadable.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredChoices,
    ::testing::Values(
        StoredCase{"None", "", kDefaults},
        StoredCase{"All",
                   "[Choices]\npalette=gold\ncountdown=23:30\nclock=1\nmonitors=span\n",
                   {"gold", true, "23:30", true, "span"}},
        StoredCase{"KeysInAnyCase",
                   "[choices]\nPalette = pastel\nCOUNTDOWN=7:05\nmonitors=primary\n",
                   {"pastel", true, "07:05", false, "primary"}},
        StoredCase{"AnEmptyCountdownIsMidnight",
                   "[Choices]\ncountdown=\n",
                   {"standard", true, "00:00", false, "each"}},
        StoredCase{"ClockOff",
                   "[Choices]\nclock=0\nmonitors=mirror\n",
                   {"standard", false, "00:00", false, "mirror"}},
        // The show leaves each of these off and says so; the dialog shows the defaults.
        StoredCase{"ValuesTheShowDoesNotRead",
                   "[Choices]\npalette=Gold\ncountdown=24:00\nclock=yes\nmonitors=all\n",
                   kDefaults},
        StoredCase{"InAnotherSection", "[Other]\npalette=gold\nclock=1\n", kDefaults}),
    [](const ::testing::TestParamInfo<StoredCase>& row) { return std::string(row.param.name); });

// Follows one save through a file with comments, spaces and a foreign key. The countdown line goes
// because its box was unticked, clock=1 stays in its place, and palette and monitors, which had no
// line yet, are added at the end of their section before the blank line. In [Option] the six
// missing keys follow O1 in the same way. The palette in [Other] has the same key name but must
// stay warm.
TEST_F(OptionsDialogTest, OkWritesTheChoicesAndKeepsEveryOtherLine) {
  Spit(File(),
       "; mine\n[Option]\nO1=30\n\n[Choices]\n; keep\ncountdown = 7:05\nmine=1\nclock=1\n\n"
       "[Other]\npalette=warm\n");
  IniFileStore store(File());
  auto form = Open(store);
  Pick(*form, "paletteList", "vivid");
  Click(*form, "countdownBox");  // off: its key goes
  Pick(*form, "monitorsList", "mirror");
  Click(*form, "okButton");
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(Slurp(File()),
            "; mine\n[Option]\nO1=30\nO2=50\nO3=12\nO4=40\nC1=2\nC2=1\nC3=1\n\n[Choices]\n"
            "; keep\nmine=1\nclock=1\npalette=vivid\nmonitors=mirror\n\n[Other]\npalette=warm\n");
}

// All four stored values differ from the defaults, so a preset that reset one of them would show.
// Both presets are pressed on the same form, one after the other.
TEST_F(OptionsDialogTest, PresetsLeaveTheChoicesAsTheyAre) {
  Spit(File(), "[Choices]\npalette=cool\ncountdown=12:00\nclock=1\nmonitors=span\n");
  IniFileStore store(File());
  auto form = Open(store);
  const Shown stored{"cool", true, "12:00", true, "span"};
  for (const char* preset : {"recommendedButton", "restoreButton"}) {
    Click(*form, preset);
    EXPECT_EQ(ShownChoices(*form), stored) << preset;
  }
}

// ---- The dialog's OK, the file, and the show's reader ----

// What the show makes of the file, and what it says of it.
struct ShowRead {
  ShowChoices choices;
  RenderOptions render;
  std::string said;
};

// Reads through a store of its own, opened on the path, so the result comes from the file and not
// from anything the dialog still holds. What the reader says is caught in a string; an empty one
// means it had no complaint.
ShowRead WhatTheShowReads(const std::filesystem::path& file) {
  ShowRead read;
  std::ostringstream said;
  TakeFileChoices(IniFileStore(file), {}, read.choices, read.render, said);
  read.said = said.str();
  return read;
}

// What the user does: a palette and a monitor mode picked (nullptr: left as shown), the boxes
// clicked, a countdown time set.
struct UserDoes {
  const char* palette;
  bool clickCountdown;
  std::optional<QTime> time;
  bool clickClock;
  const char* monitors;
};

// What the show then runs with.
struct ShowRuns {
  const char* palette;
  std::optional<CountdownTarget> countdown;
  bool clock;
  MonitorMode monitors;
};

// One row: the file as it was, what the user does to the dialog, and what the show must then run
// with.
struct RoundTrip {
  const char* name;
  const char* before;  // the file before the dialog opens
  UserDoes does;
  ShowRuns runs;
};

void PrintTo(const RoundTrip& c, std::ostream* out) { *out << c.name; }

class DialogToShow : public OptionsDialogTest, public ::testing::WithParamInterface<RoundTrip> {};

// Goes the whole way from controls to file to reader. Neither side is compared with an expected
// file text here, so the two may change the format together, but not apart.
TEST_P(DialogToShow, WhatOkWritesIsWhatTheShowReads) {
  const UserDoes& does = GetParam().does;
  const ShowRuns& runs = GetParam().runs;
  Spit(File(), GetParam().before);
  {
    // The dialog is built on a reference to the store, so the store is declared first and
    // destroyed last. The block ends both before the file is read again.
    IniFileStore store(File());
    auto form = Open(store);
    if (does.palette) Pick(*form, "paletteList", does.palette);
    if (does.clickCountdown) Click(*form, "countdownBox");
    if (does.time) Get<QTimeEdit>(*form, "countdownTime")->setTime(*does.time);
    if (does.clickClock) Click(*form, "clockBox");
    if (does.monitors) Pick(*form, "monitorsList", does.monitors);
    Click(*form, "okButton");
    // A save that fails leaves the dialog open. Stopping here keeps the checks below from judging
    // a file that OK did not write.
    ASSERT_FALSE(form->isVisible());
  }
  const ShowRead read = WhatTheShowReads(File());
  EXPECT_EQ(read.said, "");
  EXPECT_EQ(read.choices.scene.palette->name, runs.palette);
  const auto& countdown = read.choices.scene.countdown;
  // Both optionals must agree before either is dereferenced below. With this ASSERT passed,
  // testing the one from the file is enough.
  ASSERT_EQ(countdown.has_value(), runs.countdown.has_value()) << Slurp(File());
  if (countdown) {
    EXPECT_EQ(countdown->hour, runs.countdown->hour);
    EXPECT_EQ(countdown->minute, runs.countdown->minute);
  }
  EXPECT_EQ(read.render.showClock, runs.clock);
  EXPECT_EQ(read.choices.monitors, runs.monitors);
}

using M = MonitorMode;
// Each value differs from its default, so a choice lost on the way through the dialog cannot pass
// for one that was kept.
const char* const kAllOn = "[Choices]\npalette=warm\ncountdown=23:30\nclock=1\nmonitors=primary\n";
// The target that comes of ticking the countdown box and leaving its time at 00:00.
constexpr CountdownTarget kNewYear{0, 0};

// A click toggles, so the same "true" means on in NewYear, which starts from an empty file, and
// off in TurnedOff, which starts from kAllOn. AnotherTime leaves the box alone because it is
// already ticked, and moves just the time, from 23:30 to 00:01.
INSTANTIATE_TEST_SUITE_P(
    Cases, DialogToShow,
    ::testing::Values(
        RoundTrip{"Untouched", "", {}, {"standard", {}, false, M::kEach}},
        RoundTrip{
            "NewYear", "", {"gold", true, {}, true, "span"}, {"gold", kNewYear, true, M::kSpan}},
        RoundTrip{"ATimeOfDay",
                  "",
                  {"vivid", true, QTime(7, 5), false, "mirror"},
                  {"vivid", CountdownTarget{7, 5}, false, M::kMirror}},
        RoundTrip{
            "KeptAsTheyWere", kAllOn, {}, {"warm", CountdownTarget{23, 30}, true, M::kPrimary}},
        RoundTrip{"TurnedOff",
                  kAllOn,
                  {"standard", true, {}, true, "each"},
                  {"standard", {}, false, M::kEach}},
        RoundTrip{"AnotherTime",
                  kAllOn,
                  {nullptr, false, QTime(0, 1), false, nullptr},
                  {"warm", CountdownTarget{0, 1}, true, M::kPrimary}}),
    [](const ::testing::TestParamInfo<RoundTrip>& row) { return std::string(row.param.name); });

// Every name either list offers reads back as that palette or that mode.
TEST_F(OptionsDialogTest, EveryPaletteAndMonitorModeReadsBackAsItself) {
  // Runs as many rounds as the longer list has names and wraps round in the shorter one. Lists of
  // 5 and 3 would take five rounds, the last with items 4 and 1. The file stays from round to
  // round, so later rounds also replace an earlier choice.
  for (std::size_t i = 0; i < std::max(kPalettes.size(), kMonitorModes.size()); ++i) {
    const NamedPalette& palette = kPalettes[i % kPalettes.size()];
    const MonitorModeName& mode = kMonitorModes[i % kMonitorModes.size()];
    SCOPED_TRACE(std::string(palette.name) + " " + std::string(mode.name));
    {
      IniFileStore store(File());
      auto form = Open(store);
      Pick(*form, "paletteList", std::string(palette.name).c_str());
      Pick(*form, "monitorsList", std::string(mode.name).c_str());
      Click(*form, "okButton");
    }
    const ShowRead read = WhatTheShowReads(File());
    EXPECT_EQ(read.said, "");
    // Compares addresses: the reader must point into kPalettes itself, not to a copy with the same
    // name.
    EXPECT_EQ(read.choices.scene.palette, &palette);
    EXPECT_EQ(read.choices.monitors, mode.mode);
  }
}

TEST_F(OptionsDialogTest, ListsOfferEveryPaletteWithItsColoursAndEveryMonitorMode) {
  MemoryStore store;
  auto form = Open(store);
  const auto* palettes = Get<QComboBox>(*form, "paletteList");
  // The items are compared with the table by position, so the counts must agree first or the index
  // could run past its end.
  ASSERT_EQ(palettes->count(), static_cast<int>(kPalettes.size()));
  for (int i = 0; i < palettes->count(); ++i) {
    const NamedPalette& palette = kPalettes[static_cast<std::size_t>(i)];
    EXPECT_EQ(palettes->itemText(i).toStdString(), palette.name);
    EXPECT_EQ(palettes->itemData(i, Qt::ToolTipRole).toString().toStdString(), palette.look);
    // The swatch: the palette's first colour, then its last, on black.
    const QImage swatch = palettes->itemIcon(i).pixmap(palettes->iconSize()).toImage();
    // Palette rows hold percentages, turned here into 0..255 and rounded to the nearest by adding
    // 50 before the division: 50 gives 12800 / 100 = 128, and 100 gives 25550 / 100 = 255.
    const auto percent = [](const std::int16_t* row) {
      return QColor((row[0] * 255 + 50) / 100, (row[1] * 255 + 50) / 100,
                    (row[2] * 255 + 50) / 100);
    };
    // The corner pixel belongs to the black surround. The next two samples lie inside the first
    // colour's part and, third pixel from the right edge, inside the last one's.
    EXPECT_EQ(swatch.pixelColor(0, 0), QColor(Qt::black)) << palette.name;
    EXPECT_EQ(swatch.pixelColor(1, 5), percent(palette.rows[0])) << palette.name;
    EXPECT_EQ(swatch.pixelColor(swatch.width() - 3, 5), percent(palette.rows[kPaletteRowsSet - 1]))
        << palette.name;
  }
  const auto* modes = Get<QComboBox>(*form, "monitorsList");
  ASSERT_EQ(modes->count(), static_cast<int>(kMonitorModes.size()));
  for (int i = 0; i < modes->count(); ++i) {
    EXPECT_EQ(modes->itemText(i).toStdString(), kMonitorModes[static_cast<std::size_t>(i)].name);
  }
}

}  // namespace
}  // namespace lv
