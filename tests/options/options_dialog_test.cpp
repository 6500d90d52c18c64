// The options dialog on a real X server (xvfb-run, xcb), driven with Qt Test clicks and keys.
// Each test keeps its own store: in memory where the order of writes matters, a file of its
// own where the bytes on disk do.
#include "support/files.h"
#include "support/temp_dir.h"
#include "options/options_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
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
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "os/ini_file_store.h"
#include "settings/memory_store.h"

void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace lv {
namespace {

namespace fs = std::filesystem;
using Shown = std::array<int, 7>;  // O1..O4 on the bars, C1 the list index, C2 and C3 the boxes
using Texts = std::array<QString, 4>;
using test::Slurp;
using test::Spit;

constexpr Shown kEmptyStoreShows{20, 50, 12, 40, 2, 1, 1};

template <class T>
T* Get(const QWidget& form, const QString& name) {
  T* widget = form.findChild<T*>(name);
  if (!widget) throw std::logic_error("no control " + name.toStdString());
  return widget;
}

Shown ShownValues(const QWidget& form) {
  Shown shown{};
  for (int i = 0; i < 4; ++i)
    shown[i] = Get<QScrollBar>(form, QStringLiteral("HScroll1_%1").arg(i))->value();
  shown[4] = Get<QComboBox>(form, "Combo1")->currentIndex();
  shown[5] = Get<QCheckBox>(form, "Check1_1")->isChecked() ? 1 : 0;
  shown[6] = Get<QCheckBox>(form, "Check1_2")->isChecked() ? 1 : 0;
  return shown;
}

Texts TextBoxes(const QWidget& form) {
  Texts texts;
  for (int i = 0; i < 4; ++i)
    texts[i] = Get<QLineEdit>(form, QStringLiteral("Text1_%1").arg(i))->text();
  return texts;
}

// A check box takes clicks on its box and caption only, so it is clicked on its box.
void Click(const QWidget& form, const char* name) {
  QWidget* widget = Get<QWidget>(form, name);
  const QPoint where =
      qobject_cast<QCheckBox*>(widget) ? QPoint(6, widget->height() / 2) : QPoint();
  QTest::mouseClick(widget, Qt::LeftButton, {}, where);
}

class OptionsDialogTest : public test::TempDirTest {
 protected:
  // Filled and shown, as the start-up dispatch does it.
  static std::unique_ptr<OptionsDialog> Open(SettingsStore& store) {
    auto form = std::make_unique<OptionsDialog>(store);
    form->Fill();
    form->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    return form;
  }

  fs::path File() const { return dir / "Lumivane2.ini"; }
};

TEST_F(OptionsDialogTest, EmptyStoreShowsTheDialogsDefaults) {
  MemoryStore store;
  auto form = Open(store);
  EXPECT_EQ(ShownValues(*form), kEmptyStoreShows);
  EXPECT_EQ(TextBoxes(*form), (Texts{" 20", " 50", " 12", " 40"}));
  EXPECT_EQ(Get<QComboBox>(*form, "Combo1")->currentText(), "尾付き画質優先表示(4Polygon)");
  EXPECT_TRUE(store.writes.empty());
}

TEST_F(OptionsDialogTest, ListOffersTheFourMethodsWhole) {
  MemoryStore store;
  auto form = Open(store);
  const auto* combo = Get<QComboBox>(*form, "Combo1");
  const std::vector<QString> expected{"尾なし高速表示(2Polygon)", "尾付き高速表示(2Polygon)",
                                      "尾付き画質優先表示(4Polygon)", "尾付き旧式表示(4Polygon)"};
  ASSERT_EQ(combo->count(), 4);
  QStyleOptionComboBox option;
  option.initFrom(combo);
  const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                     QStyle::SC_ComboBoxEditField, combo);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(combo->itemText(i), expected[static_cast<std::size_t>(i)]);
    EXPECT_LE(combo->fontMetrics().horizontalAdvance(combo->itemText(i)), field.width())
        << "item " << i << " is cut off in the closed list";
  }
  EXPECT_FALSE(combo->isEditable());
}

TEST_F(OptionsDialogTest, RestoreAfterRecommendedGivesTheRestoreValuesAndChecksBothBoxes) {
  MemoryStore store;
  auto form = Open(store);
  Click(*form, "Check1_1");
  Click(*form, "Check1_2");
  ASSERT_EQ(ShownValues(*form)[5] + ShownValues(*form)[6], 0);

  Click(*form, "Command4");
  EXPECT_EQ(ShownValues(*form), (Shown{20, 500, 2, 20, 0, 1, 1}));
  EXPECT_EQ(TextBoxes(*form), (Texts{" 20", " 500", " 2", " 20"}));

  Click(*form, "Check1_2");
  Click(*form, "Command3");
  EXPECT_EQ(ShownValues(*form), (Shown{20, 50, 12, 30, 2, 1, 1}));
  EXPECT_EQ(TextBoxes(*form), (Texts{" 20", " 50", " 12", " 30"}));
  EXPECT_TRUE(store.writes.empty());
  EXPECT_TRUE(form->isVisible());
}

TEST_F(OptionsDialogTest, EachBarMovesByItsLargeStepAndAnyMoveRewritesAllFourBoxes) {
  MemoryStore store;
  auto form = Open(store);
  auto* text0 = Get<QLineEdit>(*form, "Text1_0");
  const std::array<int, 4> afterPageStep{40, 100, 15, 50};  // 20+20, 50+50, 12+3, 40+10
  for (int i = 0; i < 4; ++i) {
    text0->setText("stale");
    QTest::keyClick(Get<QScrollBar>(*form, QStringLiteral("HScroll1_%1").arg(i)), Qt::Key_PageDown);
    EXPECT_EQ(ShownValues(*form)[static_cast<std::size_t>(i)],
              afterPageStep[static_cast<std::size_t>(i)]);
    EXPECT_EQ(TextBoxes(*form)[static_cast<std::size_t>(i)],
              QStringLiteral(" %1").arg(afterPageStep[static_cast<std::size_t>(i)]));
    EXPECT_EQ(text0->text(), " 40") << "after moving bar " << i;
  }
}

TEST_F(OptionsDialogTest, BarsStopAtTheEndsOfTheirRanges) {
  MemoryStore store;
  auto form = Open(store);
  const std::array<std::array<int, 2>, 4> ends{{{5, 100}, {10, 500}, {1, 16}, {20, 60}}};
  for (int i = 0; i < 4; ++i) {
    auto* bar = Get<QScrollBar>(*form, QStringLiteral("HScroll1_%1").arg(i));
    QTest::keyClick(bar, Qt::Key_Home);
    EXPECT_EQ(bar->value(), ends[static_cast<std::size_t>(i)][0]);
    QTest::keyClick(bar, Qt::Key_End);
    EXPECT_EQ(bar->value(), ends[static_cast<std::size_t>(i)][1]);
    EXPECT_EQ(TextBoxes(*form)[static_cast<std::size_t>(i)],
              QStringLiteral(" %1").arg(ends[static_cast<std::size_t>(i)][1]));
  }
}

TEST_F(OptionsDialogTest, TypingInANumberBoxChangesNothingThatIsSaved) {
  MemoryStore store;
  auto form = Open(store);
  auto* text = Get<QLineEdit>(*form, "Text1_0");
  QTest::mouseClick(text, Qt::LeftButton);
  QTest::keyClicks(text, "99");
  QTest::keyClick(text, Qt::Key_Backspace);
  EXPECT_EQ(text->text(), " 20");
  EXPECT_EQ(text->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
  Click(*form, "Command1");
  EXPECT_EQ(store.values["O1"], "20");
}

struct OkCase {
  std::vector<const char*> presses;  // before OK
  std::vector<std::string> writes;
};

void PrintTo(const OkCase& c, std::ostream* out) {
  *out << "presses";
  for (const char* name : c.presses) *out << ' ' << name;
}

class OkWrites : public OptionsDialogTest, public ::testing::WithParamInterface<OkCase> {};

TEST_P(OkWrites, AllSevenKeysInOrderAsDecimalTextThenEnds) {
  MemoryStore store;
  auto form = Open(store);
  for (const char* name : GetParam().presses) Click(*form, name);
  Click(*form, "Command1");
  EXPECT_EQ(store.writes, GetParam().writes);
  EXPECT_FALSE(form->isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OkWrites,
    ::testing::Values(OkCase{{"Command4"},
                             {"O1=20", "O2=500", "O3=2", "O4=20", "C1=0", "C2=1", "C3=1"}},
                      OkCase{{}, {"O1=20", "O2=50", "O3=12", "O4=40", "C1=2", "C2=1", "C3=1"}},
                      OkCase{{"Command4", "Command3", "Check1_1", "Check1_2"},
                             {"O1=20", "O2=50", "O3=12", "O4=30", "C1=2", "C2=0", "C3=0"}}));

class EndingWithoutOk : public OptionsDialogTest, public ::testing::WithParamInterface<bool> {};

TEST_P(EndingWithoutOk, AfterAPresetLeavesTheFileByteForByte) {
  const std::string before = "; mine\n[Option]\nO1=33\nO2=120\n\n[Other]\nO3=1\n";
  Spit(File(), before);
  IniFileStore store(File());
  auto form = Open(store);
  Click(*form, "Command4");
  if (GetParam()) {
    Click(*form, "Command2");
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

struct StoredCase {
  const char* key;
  const char* text;
  std::size_t index;  // in Shown
  int shown;
};

void PrintTo(const StoredCase& c, std::ostream* out) { *out << c.key << "=\"" << c.text << '"'; }

class StoredValue : public OptionsDialogTest, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredValue, ShowsTheNearestBarEndOrElseTheDefaultAndWritesNothing) {
  const StoredCase& c = GetParam();
  const std::string before = std::string("[Option]\n") + c.key + "=" + c.text + "\n";
  Spit(File(), before);
  IniFileStore store(File());
  auto form = Open(store);
  Shown expected = kEmptyStoreShows;
  expected[c.index] = c.shown;
  EXPECT_EQ(ShownValues(*form), expected) << c.key << "=" << c.text;
  if (c.index < 4) {
    EXPECT_EQ(TextBoxes(*form)[c.index], QStringLiteral(" %1").arg(c.shown));
  }
  EXPECT_EQ(Slurp(File()), before);
}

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
  void WriteAll(std::span<const StoredText> texts) override {
    if (failing) throw std::runtime_error("cannot write Lumivane2.ini: No space left on device");
    MemoryStore::WriteAll(texts);
  }
  bool failing = true;
};

TEST_F(OptionsDialogTest, OkThatCannotWriteSaysSoAndKeepsTheDialogOpen) {
  FailingStore store;
  auto form = Open(store);
  Click(*form, "Command4");
  Click(*form, "Command1");

  auto* box = form->findChild<QMessageBox*>("WriteFailure");
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->isVisible());
  EXPECT_TRUE(box->informativeText().contains("No space left on device"))
      << box->informativeText().toStdString();
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(ShownValues(*form), (Shown{20, 500, 2, 20, 0, 1, 1}));

  box->accept();
  store.failing = false;
  Click(*form, "Command1");
  EXPECT_EQ(store.writes,
            (std::vector<std::string>{"O1=20", "O2=500", "O3=2", "O4=20", "C1=0", "C2=1", "C3=1"}));
  EXPECT_FALSE(form->isVisible());
}

// Not text (a NUL byte), so it cannot be read, whoever runs the test (root reads mode 000).
TEST_F(OptionsDialogTest, AFileThatCannotBeReadIsSaidSoAndOkLeavesItAsItWas) {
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
  EXPECT_EQ(ShownValues(*form), kEmptyStoreShows);
  box->accept();

  Click(*form, "Command4");
  Click(*form, "Command1");
  auto* refusal = form->findChild<QMessageBox*>("WriteFailure");
  ASSERT_NE(refusal, nullptr);
  EXPECT_TRUE(refusal->isVisible());
  EXPECT_EQ(refusal->text(), "設定を保存できませんでした。");
  EXPECT_TRUE(refusal->informativeText().contains("not saved"))
      << refusal->informativeText().toStdString();
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(Slurp(File()), before);
}

TEST_F(OptionsDialogTest, AReadableFileSaysNothingWhenTheDialogAppears) {
  Spit(File(), "[Option]\nO1=35\n");
  IniFileStore store(File());
  auto form = Open(store);
  EXPECT_EQ(form->findChild<QMessageBox*>(), nullptr);
  EXPECT_EQ(ShownValues(*form)[0], 35);
}

TEST_F(OptionsDialogTest, WindowIsAFixedBlackBoxWithItsCaptionAndIcon) {
  MemoryStore store;
  auto form = Open(store);
  EXPECT_EQ(form->windowTitle(), "Lumivane Plus Option");
  EXPECT_EQ(form->size(), QSize(348, 255));
  EXPECT_EQ(form->minimumSize(), QSize(348, 255));
  EXPECT_EQ(form->maximumSize(), QSize(348, 255));
  const Qt::WindowFlags flags = form->windowFlags();
  EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(form->windowIcon().isNull());

  const QImage image = form->grab().toImage();
  for (const QPoint p : {QPoint(2, 2), QPoint(340, 60), QPoint(160, 245), QPoint(150, 215)}) {
    EXPECT_EQ(image.pixelColor(p * image.devicePixelRatio()), QColor(Qt::black))
        << p.x() << "," << p.y();
  }
}

struct ControlRow {
  const char* name;
  QRect rect;
  const char* caption;  // nullptr: none
  QRgb colour;          // 0: the platform's
};

TEST_F(OptionsDialogTest, ControlsSitWhereTheirTwipsSayWithTheirCaptionsAndColours) {
  MemoryStore store;
  auto form = Open(store);
  const ControlRow rows[] = {
      {"Label1_7", {8, 8, 329, 17}, "Lumivane Plus Option Form", 0xFFFFFF},
      {"Label1_6", {8, 40, 129, 17}, "表示方法", 0xFFC0C0},
      {"Combo1", {144, 40, 193, 20}, nullptr, 0},  // widened left so its longest name fits
      {"Label1_0", {8, 64, 137, 17}, "爆発の表示", 0xFFE0C0},
      {"Check1_1", {168, 64, 161, 17}, "表示する", 0xFFE0C0},
      {"Label1_1", {8, 88, 137, 17}, "テクスチャの貼り付け", 0xFFFFC0},
      {"Check1_2", {168, 88, 161, 17}, "貼り付ける", 0xFFFFC0},
      {"Label1_2", {8, 120, 137, 17}, "花火の出現度（多⇔少）", 0xC0FFC0},
      {"Text1_0", {168, 120, 33, 18}, nullptr, 0xC0FFC0},
      {"HScroll1_0", {200, 120, 137, 17}, nullptr, 0},
      {"Label1_3", {8, 144, 153, 17}, "視点変更の間隔（短⇔長）", 0xC0FFFF},
      {"Text1_1", {168, 144, 33, 18}, nullptr, 0xC0FFFF},
      {"HScroll1_1", {200, 144, 137, 17}, nullptr, 0},
      {"Label1_4", {8, 168, 129, 17}, "残像の時間（長⇔短）", 0xC0C0FF},
      {"Text1_2", {168, 168, 33, 18}, nullptr, 0xC0C0FF},
      {"HScroll1_2", {200, 168, 137, 17}, nullptr, 0},
      {"Label1_5", {8, 192, 129, 17}, "実行速度（速⇔遅）", 0xFFC0FF},
      {"Text1_3", {168, 192, 33, 18}, nullptr, 0xFFC0FF},
      {"HScroll1_3", {200, 192, 137, 17}, nullptr, 0},
      {"Command3", {8, 224, 65, 25}, "元に戻す", 0},
      {"Command4", {80, 224, 65, 25}, "おすすめ", 0},
      {"Command1", {192, 224, 65, 25}, "決定", 0},
      {"Command2", {272, 224, 65, 25}, "取り消し", 0},
  };
  for (const ControlRow& row : rows) {
    SCOPED_TRACE(row.name);
    const QWidget* w = Get<QWidget>(*form, row.name);
    EXPECT_EQ(w->geometry(), row.rect);
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
      EXPECT_EQ(label->text(), row.caption);
      EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor::fromRgb(row.colour));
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
      {"Label1_7", pGothic, "IPAPGothic"}, {"Label1_3", pGothic, "IPAPGothic"},
      {"Check1_1", gothic, "IPAGothic"},   {"Text1_2", gothic, "IPAGothic"},
      {"Command2", gothic, "IPAGothic"},
  };
  for (const FontRow& row : rows) {
    SCOPED_TRACE(row.name);
    const QFont font = Get<QWidget>(*form, row.name)->font();
    EXPECT_EQ(font.families(), row.families);
    EXPECT_TRUE(font.bold());
    EXPECT_EQ(font.pixelSize(), 12);  // 9 pt at 96 dpi
    EXPECT_EQ(QFontInfo(font).family(), row.resolved);
  }
}

}  // namespace
}  // namespace lv

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Listing the tests at build time needs no display.
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
  ::setenv("QT_QPA_PLATFORM", "xcb", 0);
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
