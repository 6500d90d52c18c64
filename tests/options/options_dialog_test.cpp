// The options dialog on a real X server (xvfb-run, xcb), driven with Qt Test clicks and keys,
// in Japanese (dialog_language_test.cpp has the other languages; choices_test.cpp the choices
// of [Choices]). Each test keeps its own store: in memory where the order of writes matters, a
// file of its own where the bytes on disk do.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <array>
#include <filesystem>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "dialog_fixture.h"
#include "os/ini_file_store.h"
#include "settings/memory_store.h"
#include "support/files.h"

namespace lv {
namespace {

namespace fs = std::filesystem;
using Shown = std::array<int, 7>;  // O1..O4 on the sliders, C1 the list index, C2 and C3 the boxes
using Texts = std::array<QString, 4>;
using test::Click;
using test::Get;
using test::OptionsDialogTest;
using test::Slurp;
using test::Spit;

// In the order of Shown. O4 is 40 here, while the restore button sets 30, so the two sets must not
// be merged.
constexpr Shown kEmptyStoreShows{20, 50, 12, 40, 2, 1, 1};
// O1..O4.
const std::array<QString, 4> kSliders{"shellsSlider", "cameraSlider", "trailSlider", "tickSlider"};
// Runs parallel to kSliders: the same index gives a slider and the box that shows its value.
const std::array<QString, 4> kNumbers{"shellsNumber", "cameraNumber", "trailNumber", "tickNumber"};

// Gathers the seven settings into one array so that a test can compare them at once. The boxes
// become 1 or 0, the same numbers that are saved for C2 and C3.
Shown ShownValues(const QWidget& form) {
  Shown shown{};
  for (int i = 0; i < 4; ++i) shown[i] = Get<QScrollBar>(form, kSliders[i])->value();
  shown[4] = Get<QComboBox>(form, "methodList")->currentIndex();
  shown[5] = Get<QCheckBox>(form, "burstsBox")->isChecked() ? 1 : 0;
  shown[6] = Get<QCheckBox>(form, "textureBox")->isChecked() ? 1 : 0;
  return shown;
}

// Takes the texts as they stand, with the space in front of the number: a slider at 20 reads "
// 20".
Texts NumberBoxes(const QWidget& form) {
  Texts texts;
  for (int i = 0; i < 4; ++i) texts[i] = Get<QLineEdit>(form, kNumbers[i])->text();
  return texts;
}

// Also checks that opening the dialog stores nothing: the defaults are shown, but it takes an OK
// to put them in the store.
TEST_F(OptionsDialogTest, EmptyStoreShowsTheDialogsDefaults) {
  MemoryStore store;
  auto form = Open(store);
  EXPECT_EQ(ShownValues(*form), kEmptyStoreShows);
  EXPECT_EQ(NumberBoxes(*form), (Texts{" 20", " 50", " 12", " 40"}));
  EXPECT_EQ(Get<QComboBox>(*form, "methodList")->currentText(), "尾付き画質優先表示(4Polygon)");
  EXPECT_TRUE(store.writes.empty());
}

TEST_F(OptionsDialogTest, ListOffersTheFourMethodsWhole) {
  MemoryStore store;
  auto form = Open(store);
  const auto* combo = Get<QComboBox>(*form, "methodList");
  const std::vector<QString> expected{"尾なし高速表示(2Polygon)", "尾付き高速表示(2Polygon)",
                                      "尾付き画質優先表示(4Polygon)", "尾付き旧式表示(4Polygon)"};
  ASSERT_EQ(combo->count(), 4);
  QStyleOptionComboBox option;
  option.initFrom(combo);
  // The style works out how much of the closed list is left for text once frame and arrow are
  // taken off. Measuring against the widget's full width would let a name pass that is cut off on
  // screen.
  const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                     QStyle::SC_ComboBoxEditField, combo);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(combo->itemText(i), expected[static_cast<std::size_t>(i)]);
    EXPECT_LE(combo->fontMetrics().horizontalAdvance(combo->itemText(i)), field.width())
        << "item " << i << " is cut off in the closed list";
  }
  EXPECT_FALSE(combo->isEditable());
}

// The defaults already have both boxes ticked, so they are cleared first; otherwise a preset that
// forgot them would go unnoticed. One is cleared again before the second preset for the same
// reason.
TEST_F(OptionsDialogTest, RestoreAfterRecommendedGivesTheRestoreValuesAndChecksBothBoxes) {
  MemoryStore store;
  auto form = Open(store);
  Click(*form, "burstsBox");
  Click(*form, "textureBox");
  // The two boxes count as 1 or 0, so a sum of 0 means both are off.
  ASSERT_EQ(ShownValues(*form)[5] + ShownValues(*form)[6], 0);

  Click(*form, "recommendedButton");
  EXPECT_EQ(ShownValues(*form), (Shown{20, 500, 2, 20, 0, 1, 1}));
  EXPECT_EQ(NumberBoxes(*form), (Texts{" 20", " 500", " 2", " 20"}));

  Click(*form, "textureBox");
  Click(*form, "restoreButton");
  // The restore values are a set of their own, neither the stored ones nor the empty store's: the
  // last slider goes to 30, not back to 40.
  EXPECT_EQ(ShownValues(*form), (Shown{20, 50, 12, 30, 2, 1, 1}));
  EXPECT_EQ(NumberBoxes(*form), (Texts{" 20", " 50", " 12", " 30"}));
  // Presets move the controls and leave the store alone, and they do not end the dialog.
  EXPECT_TRUE(store.writes.empty());
  EXPECT_TRUE(form->isVisible());
}

// Before each move the first box is given a false text. Moving any of the four sliders must
// replace it, which shows that all the numbers are rewritten and not just the moved slider's.
TEST_F(OptionsDialogTest, EachSliderMovesByItsLargeStepAndAnyMoveRewritesAllFourNumbers) {
  MemoryStore store;
  auto form = Open(store);
  auto* text0 = Get<QLineEdit>(*form, "shellsNumber");
  const std::array<int, 4> afterPageStep{40, 100, 15, 50};  // 20+20, 50+50, 12+3, 40+10
  for (int i = 0; i < 4; ++i) {
    text0->setText("stale");
    QTest::keyClick(Get<QScrollBar>(*form, kSliders[i]), Qt::Key_PageDown);
    EXPECT_EQ(ShownValues(*form)[static_cast<std::size_t>(i)],
              afterPageStep[static_cast<std::size_t>(i)]);
    EXPECT_EQ(NumberBoxes(*form)[static_cast<std::size_t>(i)],
              QStringLiteral(" %1").arg(afterPageStep[static_cast<std::size_t>(i)]));
    // The first slider was moved to 40 in the first round and is not touched again, so 40 is right
    // in all four rounds.
    EXPECT_EQ(text0->text(), " 40") << "after moving slider " << i;
  }
}

// Home and End take a scroll bar to its minimum and maximum. These are the same ends that stored
// numbers are brought back to in StoredValue, so a changed range has to be changed in both places.
TEST_F(OptionsDialogTest, SlidersStopAtTheEndsOfTheirRanges) {
  MemoryStore store;
  auto form = Open(store);
  const std::array<std::array<int, 2>, 4> ends{{{5, 100}, {10, 500}, {1, 16}, {20, 60}}};
  for (int i = 0; i < 4; ++i) {
    auto* slider = Get<QScrollBar>(*form, kSliders[i]);
    QTest::keyClick(slider, Qt::Key_Home);
    EXPECT_EQ(slider->value(), ends[static_cast<std::size_t>(i)][0]);
    QTest::keyClick(slider, Qt::Key_End);
    EXPECT_EQ(slider->value(), ends[static_cast<std::size_t>(i)][1]);
    EXPECT_EQ(NumberBoxes(*form)[static_cast<std::size_t>(i)],
              QStringLiteral(" %1").arg(ends[static_cast<std::size_t>(i)][1]));
  }
}

// The keys are sent straight to the box, whether it has the focus or not. Its text must stay "
// 20", and what OK stores for O1 must still be 20.
TEST_F(OptionsDialogTest, TypingInANumberBoxChangesNothingThatIsSaved) {
  MemoryStore store;
  auto form = Open(store);
  auto* text = Get<QLineEdit>(*form, "shellsNumber");
  QTest::mouseClick(text, Qt::LeftButton);
  QTest::keyClicks(text, "99");
  QTest::keyClick(text, Qt::Key_Backspace);
  EXPECT_EQ(text->text(), " 20");
  // alignment() holds the vertical flags as well, so the horizontal ones are masked out before the
  // comparison.
  EXPECT_EQ(text->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
  Click(*form, "okButton");
  EXPECT_EQ(store.values["O1"], "20");
}

// Names of the controls to click, in order, and the complete log the store must hold after OK.
struct OkCase {
  std::vector<const char*> presses;  // before OK
  std::vector<std::string> writes;
};

void PrintTo(const OkCase& c, std::ostream* out) {
  *out << "presses";
  for (const char* name : c.presses) *out << ' ' << name;
}

class OkWrites : public OptionsDialogTest, public ::testing::WithParamInterface<OkCase> {};

// The seven settings, then the four choices: those of an untouched dialog on an empty store
// (no countdown, so no key of it).
const std::vector<std::string> kUntouchedChoices{"Choices/palette=standard",
                                                 "Choices/countdown taken out", "Choices/clock=0",
                                                 "Choices/monitors=each"};

// Builds a full log from the seven settings and the four choices. The first list is taken by value
// because the choices are appended to it; rows that do not touch the choices leave the second
// argument out.
std::vector<std::string> Writes(std::vector<std::string> seven,
                                const std::vector<std::string>& choices = kUntouchedChoices) {
  seven.insert(seven.end(), choices.begin(), choices.end());
  return seven;
}

// Compares the whole log, so a missing key, one written twice or a changed order fails. A
// countdown that is off is logged as a key taken out, not as a value.
TEST_P(OkWrites, AllSevenKeysInOrderAsDecimalTextThenTheChoicesThenEnds) {
  MemoryStore store;
  auto form = Open(store);
  for (const char* name : GetParam().presses) Click(*form, name);
  Click(*form, "okButton");
  EXPECT_EQ(store.writes, GetParam().writes);
  EXPECT_FALSE(form->isVisible());
}

// The second row presses nothing, yet OK writes all seven settings: the defaults on show become
// stored values. In the third, restore ticks both boxes, so the clicks after it turn them off and
// C2 and C3 are 0; its O4=30 comes from restore. In the last, the countdown is ticked with its
// time untouched and is written as 00:00.
INSTANTIATE_TEST_SUITE_P(
    Cases, OkWrites,
    ::testing::Values(OkCase{{"recommendedButton"},
                             Writes({"O1=20", "O2=500", "O3=2", "O4=20", "C1=0", "C2=1", "C3=1"})},
                      OkCase{{},
                             Writes({"O1=20", "O2=50", "O3=12", "O4=40", "C1=2", "C2=1", "C3=1"})},
                      OkCase{{"recommendedButton", "restoreButton", "burstsBox", "textureBox"},
                             Writes({"O1=20", "O2=50", "O3=12", "O4=30", "C1=2", "C2=0", "C3=0"})},
                      OkCase{{"countdownBox", "clockBox"},
                             Writes({"O1=20", "O2=50", "O3=12", "O4=40", "C1=2", "C2=1", "C3=1"},
                                    {"Choices/palette=standard", "Choices/countdown=00:00",
                                     "Choices/clock=1", "Choices/monitors=each"})}));

// The parameter is true for the Cancel button and false for closing the window.
class EndingWithoutOk : public OptionsDialogTest, public ::testing::WithParamInterface<bool> {};

// Changes settings and choices alike before leaving, so there is something to lose. The file has
// O3 in a foreign section and no blank line before [Choices], and both must come through
// unchanged.
TEST_P(EndingWithoutOk, AfterAPresetAndChangedChoicesLeavesTheFileByteForByte) {
  const std::string before =
      "; mine\n[Option]\nO1=33\nO2=120\n\n[Other]\nO3=1\n[Choices]\npalette=gold\nclock=1\n";
  Spit(File(), before);
  IniFileStore store(File());
  auto form = Open(store);
  Click(*form, "recommendedButton");
  Click(*form, "countdownBox");
  Click(*form, "clockBox");
  Get<QComboBox>(*form, "monitorsList")->setCurrentIndex(1);
  if (GetParam()) {
    Click(*form, "cancelButton");
  } else {
    form->close();  // the window's own close button
  }
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(Slurp(File()), before);
}

INSTANTIATE_TEST_SUITE_P(CancelOrClose, EndingWithoutOk, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& row) {
                           return row.param ? "Cancel" : "Close";
                         });

// One stored key with its text, and the single place in Shown where its effect is expected.
struct StoredCase {
  const char* key;
  const char* text;
  std::size_t index;  // in Shown
  int shown;
};

void PrintTo(const StoredCase& c, std::ostream* out) { *out << c.key << "=\"" << c.text << '"'; }

class StoredValue : public OptionsDialogTest, public ::testing::WithParamInterface<StoredCase> {};

// The file holds one key, so the other six controls must keep their defaults. This also catches a
// value that lands in the wrong control.
TEST_P(StoredValue, ShowsTheNearestSliderEndOrElseTheDefaultAndWritesNothing) {
  const StoredCase& c = GetParam();
  const std::string before = std::string("[Option]\n") + c.key + "=" + c.text + "\n";
  Spit(File(), before);
  IniFileStore store(File());
  auto form = Open(store);
  Shown expected = kEmptyStoreShows;
  expected[c.index] = c.shown;
  EXPECT_EQ(ShownValues(*form), expected) << c.key << "=" << c.text;
  // Indexes 0 to 3 are the sliders, which have a number box; the list and the two check boxes have
  // none.
  if (c.index < 4) {
    EXPECT_EQ(NumberBoxes(*form)[c.index], QStringLiteral(" %1").arg(c.shown));
  }
  EXPECT_EQ(Slurp(File()), before);
}

// Numbers outside a slider's range go to its nearer end: O2=600 shows 500 and O4=-3 shows 20. Text
// that is no number, or none at all, gives the default. Halves round to the even neighbour, 7.5 to
// 8 and 6.5 to 6. C1 is a choice and not an amount, so 4 and -1 are not brought to an end of the
// list but give the default, 2. For C2, 0 clears the box and 2 ticks it.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredValue,
    ::testing::Values(StoredCase{"O1", "35", 0, 35}, StoredCase{"O1", "many", 0, 20},
                      StoredCase{"O2", "", 1, 50}, StoredCase{"O3", "7.5", 2, 8},
                      StoredCase{"O3", "6.5", 2, 6}, StoredCase{"O2", "600", 1, 500},
                      StoredCase{"O1", "0", 0, 5}, StoredCase{"O4", "-3", 3, 20},
                      StoredCase{"O4", "99999", 3, 60}, StoredCase{"O1", "-1e9", 0, 5},
                      StoredCase{"C1", "3", 4, 3}, StoredCase{"C1", "4", 4, 2},
                      StoredCase{"C1", "-1", 4, 2}, StoredCase{"C1", "x", 4, 2},
                      StoredCase{"C2", "0", 5, 0}, StoredCase{"C2", "2", 5, 1},
                      StoredCase{"C3", "0", 6, 0}, StoredCase{"C3", "yes", 6, 1}));

// A store whose disk is full until the test frees it.
class FailingStore : public MemoryStore {
 public:
  // Throws before it reaches MemoryStore, so a failed save leaves no entry in the log and the
  // later comparison sees the successful one alone.
  void WriteAll(std::span<const StoredText> texts) override {
    if (failing) throw std::runtime_error("cannot write Lumivane2.ini: No space left on device");
    MemoryStore::WriteAll(texts);
  }
  // Public, so that the test can make room on the disk between two presses of OK.
  bool failing = true;
};

TEST_F(OptionsDialogTest, OkThatCannotWriteSaysSoAndKeepsTheDialogOpen) {
  FailingStore store;
  auto form = Open(store);
  Click(*form, "recommendedButton");
  Click(*form, "okButton");

  // The box is still open when Click returns, so the dialog has to show it without exec(), whose
  // own event loop would hold the test until someone answered it.
  auto* box = form->findChild<QMessageBox*>("WriteFailure");
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->isVisible());
  EXPECT_TRUE(box->informativeText().contains("No space left on device"))
      << box->informativeText().toStdString();
  EXPECT_TRUE(form->isVisible());
  // The values the user had set are still there, so that OK can be tried again without setting
  // them anew.
  EXPECT_EQ(ShownValues(*form), (Shown{20, 500, 2, 20, 0, 1, 1}));

  box->accept();
  store.failing = false;
  Click(*form, "okButton");
  // The second OK writes the complete set, settings and choices, and now the dialog ends.
  EXPECT_EQ(store.writes, Writes({"O1=20", "O2=500", "O3=2", "O4=20", "C1=0", "C2=1", "C3=1"}));
  EXPECT_FALSE(form->isVisible());
}

// Not text (a NUL byte), so it cannot be read, whoever runs the test (root reads mode 000).
TEST_F(OptionsDialogTest, AFileThatCannotBeReadIsSaidSoAndOkLeavesItAsItWas) {
  // The length is given because the text has a NUL in it; built from the pointer alone, the string
  // would end there. The count covers all of it: 22 bytes up to the NUL, 14 from it to the end.
  // Whoever edits the text must adjust the 36.
  const std::string before = std::string("; mine\n[Option]\nO1=35\n\0\n[Other]\nK=v\n", 36);
  Spit(File(), before);
  IniFileStore store(File());
  auto form = Open(store);

  auto* box = form->findChild<QMessageBox*>("ReadFailure");
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->isVisible());
  EXPECT_EQ(box->text(), "設定ファイルを読み込めません。既定の値を表示しています。");
  EXPECT_TRUE(box->informativeText().contains(QString::fromStdString(File().string())))
      << box->informativeText().toStdString();
  EXPECT_TRUE(box->informativeText().contains("NUL bytes")) << box->informativeText().toStdString();
  // O1=35 stands before the NUL and is still not shown: a file that cannot be read counts for
  // nothing as a whole.
  EXPECT_EQ(ShownValues(*form), kEmptyStoreShows);
  box->accept();

  // The preset gives OK values that differ from those on show at the start, so there is a real
  // change for the store to refuse.
  Click(*form, "recommendedButton");
  Click(*form, "okButton");
  // Looked up by its own object name, so the read failure's box, dismissed above, cannot be taken
  // for it.
  auto* refusal = form->findChild<QMessageBox*>("WriteFailure");
  ASSERT_NE(refusal, nullptr);
  EXPECT_TRUE(refusal->isVisible());
  EXPECT_EQ(refusal->text(), "設定を保存できませんでした。");
  EXPECT_TRUE(refusal->informativeText().contains("not saved"))
      << refusal->informativeText().toStdString();
  EXPECT_TRUE(form->isVisible());
  // The refusal must come before the file is touched: it keeps its NUL and its foreign section.
  EXPECT_EQ(Slurp(File()), before);
}

TEST_F(OptionsDialogTest, AReadableFileSaysNothingWhenTheDialogAppears) {
  Spit(File(), "[Option]\nO1=35\n");
  IniFileStore store(File());
  auto form = Open(store);
  // Searches without a name, so a message box of any kind would be found. The 35 below shows that
  // the file really was read and the silence does not come from skipping it.
  EXPECT_EQ(form->findChild<QMessageBox*>(), nullptr);
  EXPECT_EQ(ShownValues(*form)[0], 35);
}

// Minimum and maximum equal to the size are what keep the window from being resized, and the hints
// take away the buttons that would minimise or maximise it.
TEST_F(OptionsDialogTest, WindowIsAFixedBlackBoxWithItsCaptionAndIcon) {
  MemoryStore store;
  auto form = Open(store);
  EXPECT_EQ(form->windowTitle(), "Lumivane Plus Option");
  EXPECT_EQ(form->size(), QSize(348, 359));
  EXPECT_EQ(form->minimumSize(), QSize(348, 359));
  EXPECT_EQ(form->maximumSize(), QSize(348, 359));
  const Qt::WindowFlags flags = form->windowFlags();
  EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(form->windowIcon().isNull());

  const QImage image = form->grab().toImage();
  // The points lie in the margins and in the gaps between controls, where nothing but the
  // background is painted. (150,322), for example, is between the monitors row, which ends at 316,
  // and the buttons, which start at 328. A control moved over one of them needs a new point.
  for (const QPoint p : {QPoint(2, 2), QPoint(340, 60), QPoint(160, 245), QPoint(150, 215),
                         QPoint(340, 300), QPoint(150, 322), QPoint(160, 355)}) {
    // The grabbed image is in device pixels and the points in the widget's own, so they are scaled
    // by the ratio; at a ratio of 2, (2,2) becomes (4,4).
    EXPECT_EQ(image.pixelColor(p * image.devicePixelRatio()), QColor(Qt::black))
        << p.x() << "," << p.y();
  }
}

struct ControlRow {
  const char* name;
  QRect rect;
  const char* caption;  // nullptr: none
  // Written without an alpha byte; QColor::fromRgb ignores alpha and makes the colour opaque.
  QRgb colour;          // 0: the platform's
};

TEST_F(OptionsDialogTest, ControlsSitWhereTheirTwipsSayWithTheirCaptionsAndColours) {
  MemoryStore store;
  auto form = Open(store);
  const ControlRow rows[] = {
      {"heading", {8, 8, 329, 17}, "Lumivane Plus Option Form", 0xFFFFFF},
      {"methodLabel", {8, 40, 129, 17}, "表示方法", 0xFFC0C0},
      {"methodList", {144, 40, 193, 20}, nullptr, 0},  // widened left so its longest name fits
      {"burstsLabel", {8, 64, 137, 17}, "爆発の表示", 0xFFE0C0},
      {"burstsBox", {168, 64, 161, 17}, "表示する", 0xFFE0C0},
      {"textureLabel", {8, 88, 137, 17}, "テクスチャの貼り付け", 0xFFFFC0},
      {"textureBox", {168, 88, 161, 17}, "貼り付ける", 0xFFFFC0},
      {"shellsLabel", {8, 120, 137, 17}, "花火の出現度（多⇔少）", 0xC0FFC0},
      {"shellsNumber", {168, 120, 33, 18}, nullptr, 0xC0FFC0},
      {"shellsSlider", {200, 120, 137, 17}, nullptr, 0},
      {"cameraLabel", {8, 144, 153, 17}, "視点変更の間隔（短⇔長）", 0xC0FFFF},
      {"cameraNumber", {168, 144, 33, 18}, nullptr, 0xC0FFFF},
      {"cameraSlider", {200, 144, 137, 17}, nullptr, 0},
      {"trailLabel", {8, 168, 129, 17}, "残像の時間（長⇔短）", 0xC0C0FF},
      {"trailNumber", {168, 168, 33, 18}, nullptr, 0xC0C0FF},
      {"trailSlider", {200, 168, 137, 17}, nullptr, 0},
      {"tickLabel", {8, 192, 129, 17}, "実行速度（速⇔遅）", 0xFFC0FF},
      {"tickNumber", {168, 192, 33, 18}, nullptr, 0xFFC0FF},
      {"tickSlider", {200, 192, 137, 17}, nullptr, 0},
      {"paletteLabel", {8, 224, 129, 17}, "色合い", 0xFFC0C0},
      {"paletteList", {168, 224, 169, 20}, nullptr, 0},
      {"countdownLabel", {8, 248, 129, 17}, "カウントダウン", 0xFFE0C0},
      {"countdownBox", {168, 248, 97, 17}, "目標時刻", 0xFFE0C0},
      {"countdownTime", {273, 248, 64, 20}, nullptr, 0},
      {"clockLabel", {8, 272, 129, 17}, "時計", 0xFFFFC0},
      {"clockBox", {168, 272, 161, 17}, "表示する", 0xFFFFC0},
      {"monitorsLabel", {8, 296, 129, 17}, "複数モニター", 0xC0FFC0},
      {"monitorsList", {168, 296, 169, 20}, nullptr, 0},
      // Moved down under the choices, so that they stay the last row.
      {"restoreButton", {8, 328, 65, 25}, "元に戻す", 0},
      {"recommendedButton", {80, 328, 65, 25}, "おすすめ", 0},
      {"okButton", {192, 328, 65, 25}, "決定", 0},
      {"cancelButton", {272, 328, 65, 25}, "取り消し", 0},
  };
  // What is checked depends on the control's type. Lists, sliders and the time edit match none of
  // the casts, so just their place is compared, and push buttons add their caption but no colour.
  for (const ControlRow& row : rows) {
    SCOPED_TRACE(row.name);
    const QWidget* w = Get<QWidget>(*form, row.name);
    EXPECT_EQ(w->geometry(), row.rect);
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
      EXPECT_EQ(label->text(), row.caption);
      EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor::fromRgb(row.colour));
      // The label paints no background of its own, so the dialog's black shows through behind the
      // caption.
      EXPECT_FALSE(label->autoFillBackground());
    } else if (const auto* check = qobject_cast<const QCheckBox*>(w)) {
      EXPECT_EQ(check->text(), row.caption);
      EXPECT_EQ(check->palette().color(QPalette::WindowText), QColor::fromRgb(row.colour));
    } else if (const auto* button = qobject_cast<const QPushButton*>(w)) {
      EXPECT_EQ(button->text(), row.caption);
    } else if (const auto* text = qobject_cast<const QLineEdit*>(w)) {
      EXPECT_TRUE(text->isReadOnly());
      EXPECT_EQ(text->palette().color(QPalette::Text), QColor::fromRgb(row.colour));
      EXPECT_EQ(text->palette().color(QPalette::Base), QColor(Qt::black));
    }
  }
}

// Checks both the families asked for and the one the system gives. The second part depends on the
// machine: the IPA fonts must be installed and the first family in each list must not be, or the
// font would resolve to another name.
TEST_F(OptionsDialogTest, CaptionsAskForTheGothicFacesAndGetTheirIpaTwins) {
  MemoryStore store;
  auto form = Open(store);
  struct FontRow {
    const char* name;
    QStringList families;
    const char* resolved;
  };
  const QStringList pGothic{"ＭＳ Ｐゴシック", "IPAPGothic"};
  const QStringList gothic{"ＭＳ ゴシック", "IPAGothic"};
  const FontRow rows[] = {
      {"heading", pGothic, "IPAPGothic"},    {"cameraLabel", pGothic, "IPAPGothic"},
      {"burstsBox", gothic, "IPAGothic"},    {"trailNumber", gothic, "IPAGothic"},
      {"cancelButton", gothic, "IPAGothic"}, {"monitorsLabel", pGothic, "IPAPGothic"},
      {"countdownBox", gothic, "IPAGothic"},
  };
  for (const FontRow& row : rows) {
    SCOPED_TRACE(row.name);
    const QFont font = Get<QWidget>(*form, row.name)->font();
    EXPECT_EQ(font.families(), row.families);
    EXPECT_TRUE(font.bold());
    EXPECT_EQ(font.pixelSize(), 12);  // 9 pt at 96 dpi
    // font() repeats the request; QFontInfo tells which family was found for it.
    EXPECT_EQ(QFontInfo(font).family(), row.resolved);
  }
}

}  // namespace
}  // namespace lv
