// The options dialog in the user's language: Japanese where the locale is Japanese, English
// everywhere else; every caption whole in both; the number boxes out of the keyboard's way. The
// last test runs the built program, so that the locale comes from the environment as a user's
// does.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionSpinBox>
#include <QTest>
#include <QTimeEdit>
#include <chrono>
#include <filesystem>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "dialog_fixture.h"
#include "os/ini_file_store.h"
#include "settings/memory_store.h"
#include "support/files.h"
#include "support/program.h"

namespace lv {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test::Click;
using test::Get;
using test::OptionsDialogTest;

struct Language {
  const char* name;
  QLocale locale;
  bool japanese;
};

void PrintTo(const Language& language, std::ostream* out) { *out << language.name; }

const Language kLanguages[] = {
    {"Japanese", QLocale(QLocale::Japanese, QLocale::Japan), true},
    {"JapaneseAnywhere", QLocale(QLocale::Japanese, QLocale::AnyTerritory), true},
    {"English", QLocale(QLocale::English, QLocale::UnitedStates), false},
    {"German", QLocale(QLocale::German, QLocale::Germany), false},  // no translation: English
    {"C", QLocale::c(), false},
};

std::string LanguageName(const ::testing::TestParamInfo<Language>& row) { return row.param.name; }

struct Caption {
  const char* control;  // the window itself: nullptr
  const char* japanese;
  const char* english;
};

// Every text the dialog shows before anything goes wrong.
const Caption kCaptions[] = {
    {nullptr, "Lumivane Plus Option", "Lumivane Plus Settings"},
    {"heading", "Lumivane Plus Option Form", "Lumivane Plus Settings"},
    {"methodLabel", "表示方法", "Display method"},
    {"burstsLabel", "爆発の表示", "Burst flashes"},
    {"burstsBox", "表示する", "Show"},
    {"textureLabel", "テクスチャの貼り付け", "Glow texture"},
    {"textureBox", "貼り付ける", "Use"},
    {"shellsLabel", "花火の出現度（多⇔少）", "Shells (many ⇔ few)"},
    {"cameraLabel", "視点変更の間隔（短⇔長）", "View time (short ⇔ long)"},
    {"trailLabel", "残像の時間（長⇔短）", "Trails (long ⇔ short)"},
    {"tickLabel", "実行速度（速⇔遅）", "Speed (fast ⇔ slow)"},
    {"paletteLabel", "色合い", "Palette"},
    {"countdownLabel", "カウントダウン", "Countdown"},
    {"countdownBox", "目標時刻", "Count to"},
    {"clockLabel", "時計", "Clock"},
    {"clockBox", "表示する", "Show"},
    {"monitorsLabel", "複数モニター", "Monitors"},
    {"restoreButton", "元に戻す", "Restore"},
    {"recommendedButton", "おすすめ", "Recommended"},
    {"okButton", "決定", "OK"},
    {"cancelButton", "取り消し", "Cancel"},
};

// The list's items in the order of C1's values.
const Caption kMethods[] = {
    {nullptr, "尾なし高速表示(2Polygon)", "No tails, fast (2 polygons)"},
    {nullptr, "尾付き高速表示(2Polygon)", "Tails, fast (2 polygons)"},
    {nullptr, "尾付き画質優先表示(4Polygon)", "Tails, quality first (4 polygons)"},
    {nullptr, "尾付き旧式表示(4Polygon)", "Tails, old style (4 polygons)"},
};

QString Expected(const Caption& caption, const Language& language) {
  return QString::fromUtf8(language.japanese ? caption.japanese : caption.english);
}

QString TextOf(const QWidget& widget) {
  if (const auto* label = qobject_cast<const QLabel*>(&widget)) return label->text();
  if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) return button->text();
  return widget.windowTitle();
}

// The room a control leaves its caption, as its style lays the caption out.
QRect TextRoom(const QWidget& widget) {
  QStyleOptionButton option;
  option.initFrom(&widget);
  option.text = TextOf(widget);
  if (qobject_cast<const QCheckBox*>(&widget)) {
    return widget.style()->subElementRect(QStyle::SE_CheckBoxContents, &option, &widget);
  }
  if (qobject_cast<const QPushButton*>(&widget)) {
    return widget.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &widget);
  }
  return widget.contentsRect();
}

QSize TextSize(const QFontMetrics& metrics, const QString& text) {
  return {std::max(metrics.horizontalAdvance(text), metrics.boundingRect(text).width()),
          metrics.height()};
}

class InLanguage : public OptionsDialogTest, public ::testing::WithParamInterface<Language> {};

TEST_P(InLanguage, EveryCaptionIsInTheLocalesLanguage) {
  MemoryStore store;
  auto form = Open(store, GetParam().locale);
  for (const Caption& caption : kCaptions) {
    const QWidget& widget = caption.control ? *Get<QWidget>(*form, caption.control) : *form;
    EXPECT_EQ(TextOf(widget), Expected(caption, GetParam()))
        << (caption.control ? caption.control : "window title");
  }
  const auto* list = Get<QComboBox>(*form, "methodList");
  ASSERT_EQ(list->count(), 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(list->itemText(i), Expected(kMethods[i], GetParam())) << "item " << i;
  }
  const Caption tip{nullptr,
                    "00:00 は元日の午前0時で、12月31日にだけカウントダウンします。ほかの時刻は毎日"
                    "カウントダウンします。",
                    "00:00 is New Year's midnight, counted down on 31 December only; any other "
                    "time is counted down every day."};
  EXPECT_EQ(Get<QWidget>(*form, "countdownTime")->toolTip(), Expected(tip, GetParam()));
}

TEST_P(InLanguage, EveryCaptionFitsItsControlAndNoControlCoversAnother) {
  MemoryStore store;
  auto form = Open(store, GetParam().locale);
  for (const Caption& caption : kCaptions) {
    if (!caption.control) continue;
    SCOPED_TRACE(caption.control);
    const QWidget& widget = *Get<QWidget>(*form, caption.control);
    const QSize text = TextSize(widget.fontMetrics(), TextOf(widget));
    const QRect room = TextRoom(widget);
    EXPECT_LE(text.width(), room.width()) << TextOf(widget).toStdString();
    EXPECT_LE(text.height(), room.height()) << TextOf(widget).toStdString();
  }

  // A closed list shows its item's icon (a palette's swatch) and its text in the edit field.
  for (const char* name : {"methodList", "paletteList", "monitorsList"}) {
    const auto* list = Get<QComboBox>(*form, name);
    QStyleOptionComboBox option;
    option.initFrom(list);
    const QRect field = list->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                      QStyle::SC_ComboBoxEditField, list);
    for (int i = 0; i < list->count(); ++i) {
      const int icon = list->itemIcon(i).isNull() ? 0 : list->iconSize().width() + 4;
      EXPECT_LE(icon + TextSize(list->fontMetrics(), list->itemText(i)).width(), field.width())
          << name << " item " << i << " is cut off in the closed list";
    }
  }
  // The time's text, in the edit's own field.
  const auto* time = Get<QTimeEdit>(*form, "countdownTime");
  QStyleOptionSpinBox option;
  option.initFrom(time);
  option.frame = true;
  option.subControls = QStyle::SC_SpinBoxEditField | QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
  const QRect field =
      time->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxEditField, time);
  EXPECT_LE(TextSize(time->fontMetrics(), QStringLiteral("23:59")).width(), field.width());

  // Neighbours may share their edge pixel (a number box and its slider do), no more.
  const QList<QWidget*> controls = form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  for (const QWidget* a : controls) {
    EXPECT_TRUE(form->rect().contains(a->geometry())) << a->objectName().toStdString();
    for (const QWidget* b : controls) {
      if (a == b) continue;
      const QRect both = a->geometry().intersected(b->geometry());
      EXPECT_TRUE(both.width() <= 1 || both.height() <= 1)
          << a->objectName().toStdString() << " covers " << b->objectName().toStdString();
    }
  }
}

// Not text (a NUL byte), so it cannot be read, and the dialog refuses to save over it.
TEST_P(InLanguage, ProblemsAreSaidInTheDialogsLanguage) {
  const fs::path file = File();
  test::Spit(file, std::string("[Option]\n\0\n", 11));
  IniFileStore store(file);
  auto form = Open(store, GetParam().locale);
  const Caption read{nullptr, "設定ファイルを読み込めません。既定の値を表示しています。",
                     "Cannot read the settings file. Showing the default values."};
  const Caption write{nullptr, "設定を保存できませんでした。", "Could not save the settings."};

  auto* box = form->findChild<QMessageBox*>("ReadFailure");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->text(), Expected(read, GetParam()));
  EXPECT_EQ(box->windowTitle(), form->windowTitle());
  box->accept();

  Click(*form, "okButton");
  auto* refusal = form->findChild<QMessageBox*>("WriteFailure");
  ASSERT_NE(refusal, nullptr);
  EXPECT_EQ(refusal->text(), Expected(write, GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Locales, InLanguage, ::testing::ValuesIn(kLanguages), LanguageName);

// The boxes beside the sliders only show a value: Tab passes them by, and a click leaves the
// focus where it was.
TEST_F(OptionsDialogTest, TabPassesTheNumberBoxesBy) {
  MemoryStore store;
  auto form = Open(store);
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  auto* list = Get<QWidget>(*form, "methodList");
  list->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), list);

  // The countdown's time is in the way only while the countdown is on; then Tab steps through
  // its hours and its minutes, as a time edit's fields take it.
  const QStringList off{"methodList",        "burstsBox", "textureBox",   "paletteList",
                        "countdownBox",      "clockBox",  "monitorsList", "restoreButton",
                        "recommendedButton", "okButton",  "cancelButton", "methodList"};
  QStringList on = off;
  on.insert(on.indexOf("countdownBox") + 1, 2, "countdownTime");
  for (const bool countdown : {false, true}) {
    const QStringList& expected = countdown ? on : off;
    if (countdown) Click(*form, "countdownBox");
    list->setFocus();
    QStringList visited{list->objectName()};
    for (qsizetype i = 1; i < expected.size(); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      visited << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(visited, expected);
  }

  for (const char* name : {"shellsNumber", "cameraNumber", "trailNumber", "tickNumber"}) {
    SCOPED_TRACE(name);
    auto* number = Get<QLineEdit>(*form, name);
    EXPECT_EQ(number->focusPolicy(), Qt::NoFocus);
    QTest::mouseClick(number, Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), list);
    // It reads as a display: no frame, no text cursor, no edit menu, the dialog's black.
    EXPECT_TRUE(number->isReadOnly());
    EXPECT_FALSE(number->hasFrame());
    EXPECT_EQ(number->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(number->contextMenuPolicy(), Qt::NoContextMenu);
    EXPECT_EQ(number->palette().color(QPalette::Base), QColor(Qt::black));
  }
}

// The program as a user starts it: the language comes from LANG, LC_ALL wins over it, as the
// C library's rule has it.
struct Environment {
  const char* name;
  std::vector<std::pair<std::string, std::string>> variables;
  const char* title;
};

void PrintTo(const Environment& environment, std::ostream* out) { *out << environment.name; }

class ProgramUnder : public test::TempDirTest, public ::testing::WithParamInterface<Environment> {};

TEST_P(ProgramUnder, ShowsTheDialogInItsLanguage) {
  fs::create_directories(dir / "config");
  fs::create_directories(dir / "runtime");
  fs::permissions(dir / "runtime", fs::perms::owner_all, fs::perm_options::replace);
  std::vector<std::pair<std::string, std::string>> with{
      {"XDG_CONFIG_HOME", (dir / "config").string()},
      {"XDG_RUNTIME_DIR", (dir / "runtime").string()},
      {"QT_QPA_PLATFORM", "xcb"}};
  with.insert(with.end(), GetParam().variables.begin(), GetParam().variables.end());
  test::Program program(
      {LUMIVANE_EXE},
      test::Environment({"LANG", "LANGUAGE", "LC_ALL", "LC_MESSAGES", "QT_QPA_PLATFORM"}, with));
  ASSERT_GT(program.Pid(), 0) << program.Err();

  // Asked again until it answers: a search can fail on a window that other tests close
  // while it reads the window list.
  const test::Argv search{"xdotool", "search",
                          "--all",   "--onlyvisible",
                          "--pid",   std::to_string(program.Pid()),
                          "--name",  std::string("^") + GetParam().title + "$"};
  const bool found = test::WaitUntil(
      [&] { return !test::Run(search, test::Environment(), 5s).out.empty() || !program.Running(); },
      20s);
  EXPECT_TRUE(found && program.Running())
      << "no window titled " << GetParam().title << "; " << program.Err();
}

INSTANTIATE_TEST_SUITE_P(
    Locales, ProgramUnder,
    ::testing::Values(Environment{"Japanese", {{"LANG", "ja_JP.UTF-8"}}, "Lumivane Plus Option"},
                      Environment{"English", {{"LANG", "en_US.UTF-8"}}, "Lumivane Plus Settings"},
                      Environment{"C", {{"LANG", "C"}}, "Lumivane Plus Settings"},
                      Environment{"Unset", {}, "Lumivane Plus Settings"},
                      Environment{"JapaneseOverEnglish",
                                  {{"LANG", "en_US.UTF-8"}, {"LC_ALL", "ja_JP.UTF-8"}},
                                  "Lumivane Plus Option"},
                      Environment{"EnglishOverJapanese",
                                  {{"LANG", "ja_JP.UTF-8"}, {"LC_ALL", "en_GB.UTF-8"}},
                                  "Lumivane Plus Settings"}),
    [](const ::testing::TestParamInfo<Environment>& row) { return row.param.name; });

}  // namespace
}  // namespace lv
