#include "options/options_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QtMath>
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "settings/conversions.h"
#include "settings/setting_keys.h"

namespace lv {

namespace {

constexpr std::size_t kBarCount = 4;  // O1..O4 are bars; C1..C3 are the list and the boxes

constexpr std::array<std::int16_t, 7> kRestorePreset{20, 50, 12, 30, 2, 1, 1};
constexpr std::array<std::int16_t, 7> kRecommendedPreset{20, 500, 2, 20, 0, 1, 1};

struct Twips {
  int left, top, width, height;
};

// Both edges are rounded rather than the size, so controls that meet in twips meet on screen.
QRect ToPixels(Twips t) {
  const auto px = [](int twips) { return static_cast<int>(std::lround(twips / 15.0)); };
  const int left = px(t.left);
  const int top = px(t.top);
  return {left, top, px(t.left + t.width) - left, px(t.top + t.height) - top};
}

struct LabelRow {
  Twips place;
  QRgb colour;
};

// Label1(0)..Label1(6) name a setting; Label1(7) is the heading.
constexpr std::array<LabelRow, 8> kLabels{{
    {{120, 960, 2055, 255}, 0xFFE0C0},
    {{120, 1320, 2055, 255}, 0xFFFFC0},
    {{120, 1800, 2055, 255}, 0xC0FFC0},
    {{120, 2160, 2295, 255}, 0xC0FFFF},
    {{120, 2520, 1935, 255}, 0xC0C0FF},
    {{120, 2880, 1935, 255}, 0xFFC0FF},
    {{120, 600, 1935, 255}, 0xFFC0C0},
    {{120, 120, 4935, 255}, 0xFFFFFF},
}};
constexpr std::array<SettingIndex, 7> kLabelSetting{kC2, kC3, kO1, kO2, kO3, kO4, kC1};

// Text1(i) and HScroll1(i) share a row and the colour of the label beside them.
struct BarRow {
  Twips text;
  Twips bar;
  QRgb colour;
};
constexpr std::array<BarRow, kBarCount> kBars{{
    {{2520, 1800, 495, 270}, {3000, 1800, 2055, 255}, 0xC0FFC0},
    {{2520, 2160, 495, 270}, {3000, 2160, 2055, 255}, 0xC0FFFF},
    {{2520, 2520, 495, 270}, {3000, 2520, 2055, 255}, 0xC0C0FF},
    {{2520, 2880, 495, 270}, {3000, 2880, 2055, 255}, 0xFFC0FF},
}};

struct CheckRow {
  Twips place;
  QRgb colour;
  const char* caption;
};
constexpr std::array<CheckRow, 2> kChecks{{
    {{2520, 960, 2415, 255}, 0xFFE0C0, "表示する"},
    {{2520, 1320, 2415, 255}, 0xFFFFC0, "貼り付ける"},
}};

// The list keeps its right edge but reaches 360 twips further left than the original's
// 2520: its longest name needs 166 pixels in the Gothic face, and at 2535 twips wide the box
// cut it off mid-letter. Nothing sits in the space it takes.
constexpr Twips kComboPlace{2160, 600, 2895, 300};
constexpr std::array<const char*, 4> kMethodNames{
    "尾なし高速表示(2Polygon)",
    "尾付き高速表示(2Polygon)",
    "尾付き画質優先表示(4Polygon)",
    "尾付き旧式表示(4Polygon)",
};

struct ButtonRow {
  const char* name;
  Twips place;
  const char* caption;
};
constexpr ButtonRow kRestoreButton{"Command3", {120, 3360, 975, 375}, "元に戻す"};
constexpr ButtonRow kRecommendedButton{"Command4", {1200, 3360, 975, 375}, "おすすめ"};
constexpr ButtonRow kOkButton{"Command1", {2880, 3360, 975, 375}, "決定"};
constexpr ButtonRow kCancelButton{"Command2", {4080, 3360, 975, 375}, "取り消し"};

QString Utf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// "ＭＳ Ｐゴシック" or "ＭＳ ゴシック" 9 pt bold, with their IPA metric twins behind them. 9 pt is
// taken as 12 pixels: the 96 dpi at which the twips became the pixels of the layout.
QFont GothicFont(bool proportional) {
  QFont font;
  font.setFamilies(
      proportional ? QStringList{QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic")}
                   : QStringList{QStringLiteral("ＭＳ ゴシック"), QStringLiteral("IPAGothic")});
  font.setPixelSize(12);
  font.setBold(true);
  return font;
}

void SetColour(QWidget* widget, QPalette::ColorRole role, QRgb colour) {
  QPalette palette = widget->palette();
  palette.setColor(role, QColor::fromRgb(colour));
  widget->setPalette(palette);
}

// A small burst of pastel rays on black.
QIcon DrawIcon() {
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::black);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  constexpr std::array<QRgb, 6> kRays{0xFFC0C0, 0xFFE0C0, 0xFFFFC0, 0xC0FFC0, 0xC0FFFF, 0xFFC0FF};
  const QPointF centre(16, 16);
  for (int i = 0; i < 12; ++i) {
    const double angle = qDegreesToRadians(30.0 * i);
    const QPointF direction(std::cos(angle), std::sin(angle));
    painter.setPen(QPen(QColor::fromRgb(kRays[static_cast<std::size_t>(i) % kRays.size()]), 2.0,
                        Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(centre + direction * 5.0, centre + direction * 14.0);
  }
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::white);
  painter.drawEllipse(centre, 2.5, 2.5);
  return QIcon(pixmap);
}

// What a control shows for a stored text: the dialog's default when the text is no number or
// names no item of the list or no state of a box; a bar's nearer end when the number lies
// beyond the bar. Nothing is written back.
std::int16_t ShownValue(const SettingsStore& store, const SettingKey& key, bool isBar) {
  const std::string text = Read(store, key.key, DecimalText(key.dialogDefault));
  if (const auto number = ToInt16(text)) {
    if (isBar) return std::clamp(*number, key.min, key.max);
    if (*number >= key.min && *number <= key.max) return *number;
  } else if (isBar) {
    // Too large for 16 bits, but still a number past one end.
    if (const auto wide = ParseNumber(text)) return *wide < 0 ? key.min : key.max;
  }
  return key.dialogDefault;
}

}  // namespace

OptionsDialog::OptionsDialog(SettingsStore& store, QWidget* parent) : QWidget(parent), store_(store) {
  setObjectName(QStringLiteral("OptionsDialog"));
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setWindowTitle(QStringLiteral("Lumivane Plus Option"));
  setWindowIcon(DrawIcon());
  setFixedSize(348, 255);

  const QFont pGothic = GothicFont(true);
  const QFont gothic = GothicFont(false);

  // Created top to bottom, which is also the order the Tab key follows.
  const auto makeLabel = [&](std::size_t i, const QString& caption) {
    auto* label = new QLabel(caption, this);
    label->setObjectName(QStringLiteral("Label1_%1").arg(i));
    label->setGeometry(ToPixels(kLabels[i].place));
    label->setFont(pGothic);
    label->setAlignment(i == 7 ? Qt::AlignHCenter | Qt::AlignTop : Qt::AlignLeft | Qt::AlignTop);
    SetColour(label, QPalette::WindowText, kLabels[i].colour);
    label1_[i] = label;
  };
  const auto labelFor = [&](std::size_t i) { makeLabel(i, Utf8(Setting(kLabelSetting[i]).label)); };
  const auto makeCheck = [&](std::size_t member) {
    const CheckRow& row = kChecks[member - 1];
    auto* check = new QCheckBox(QString::fromUtf8(row.caption), this);
    check->setObjectName(QStringLiteral("Check1_%1").arg(member));
    check->setGeometry(ToPixels(row.place));
    check->setFont(gothic);
    SetColour(check, QPalette::WindowText, row.colour);
    check1_[member - 1] = check;
  };

  makeLabel(7, QStringLiteral("Lumivane Plus Option Form"));
  labelFor(6);

  combo1_ = new QComboBox(this);
  combo1_->setObjectName(QStringLiteral("Combo1"));
  combo1_->setGeometry(ToPixels(kComboPlace));
  QFont listFont = pGothic;  // the platform's regular UI weight in its Japanese face
  listFont.setBold(false);
  combo1_->setFont(listFont);
  for (const char* name : kMethodNames) combo1_->addItem(QString::fromUtf8(name));

  labelFor(0);
  makeCheck(1);
  labelFor(1);
  makeCheck(2);

  for (std::size_t i = 0; i < kBarCount; ++i) {
    labelFor(2 + i);
    const SettingKey& key = kSettingKeys[i];

    auto* text = new QLineEdit(QStringLiteral("0"), this);
    text->setObjectName(QStringLiteral("Text1_%1").arg(i));
    text->setGeometry(ToPixels(kBars[i].text));
    text->setFont(gothic);
    text->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    text->setReadOnly(true);  // shows its bar; typing is neither wanted nor read
    SetColour(text, QPalette::Text, kBars[i].colour);
    SetColour(text, QPalette::Base, 0x000000);
    text1_[i] = text;

    auto* bar = new QScrollBar(Qt::Horizontal, this);
    bar->setObjectName(QStringLiteral("HScroll1_%1").arg(i));
    bar->setGeometry(ToPixels(kBars[i].bar));
    bar->setRange(key.min, key.max);
    bar->setSingleStep(1);
    bar->setPageStep(key.largeStep);
    connect(bar, &QScrollBar::valueChanged, this, &OptionsDialog::ShowBarValues);
    hscroll1_[i] = bar;
  }

  const auto makeButton = [&](const ButtonRow& row) {
    auto* button = new QPushButton(QString::fromUtf8(row.caption), this);
    button->setObjectName(QString::fromUtf8(row.name));
    button->setGeometry(ToPixels(row.place));
    button->setFont(gothic);
    return button;
  };
  connect(makeButton(kRestoreButton), &QPushButton::clicked, this,
          [this] { SetValues(kRestorePreset); });
  connect(makeButton(kRecommendedButton), &QPushButton::clicked, this,
          [this] { SetValues(kRecommendedPreset); });
  connect(makeButton(kOkButton), &QPushButton::clicked, this, &OptionsDialog::Ok);
  connect(makeButton(kCancelButton), &QPushButton::clicked, this, &QWidget::close);
}

void OptionsDialog::Fill() {
  Values values{};
  for (std::size_t i = 0; i < kSettingKeys.size(); ++i) {
    values[i] = ShownValue(store_, kSettingKeys[i], i < kBarCount);
  }
  SetValues(values);
  ShowBarValues();  // a bar already at its value sends no change
  readFailureToShow_ = store_.ReadFailure();
}

void OptionsDialog::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), Qt::black); }

OptionsDialog::Values OptionsDialog::CurrentValues() const {
  Values values{};
  for (std::size_t i = 0; i < kBarCount; ++i) {
    values[i] = static_cast<std::int16_t>(hscroll1_[i]->value());
  }
  values[kC1] = static_cast<std::int16_t>(combo1_->currentIndex());
  values[kC2] = check1_[0]->isChecked() ? 1 : 0;
  values[kC3] = check1_[1]->isChecked() ? 1 : 0;
  return values;
}

void OptionsDialog::SetValues(const Values& values) {
  for (std::size_t i = 0; i < kBarCount; ++i) hscroll1_[i]->setValue(values[i]);
  combo1_->setCurrentIndex(values[kC1]);
  check1_[0]->setChecked(values[kC2] == 1);
  check1_[1]->setChecked(values[kC3] == 1);
}

// Whichever bar moved, all four boxes are rewritten: " 20", the space standing for the sign.
void OptionsDialog::ShowBarValues() {
  for (std::size_t i = 0; i < kBarCount; ++i) {
    const int value = hscroll1_[i]->value();
    text1_[i]->setText((value < 0 ? QString() : QStringLiteral(" ")) + QString::number(value));
  }
}

void OptionsDialog::Ok() {
  const Values values = CurrentValues();
  std::vector<StoredText> texts;
  texts.reserve(kSettingKeys.size());
  for (std::size_t i = 0; i < kSettingKeys.size(); ++i) {
    texts.push_back({kSettingKeys[i].key, DecimalText(values[i])});
  }
  try {
    store_.WriteAll(texts);
  } catch (const std::runtime_error& error) {
    // Nothing was stored; the controls keep their values, so the user can try again or cancel.
    ShowProblem("WriteFailure", "設定を保存できませんでした。", error.what());
    return;
  }
  close();
}

void OptionsDialog::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (readFailureToShow_.empty()) return;
  // Said once, over the dialog: the values shown are the defaults, not the user's.
  ShowProblem("ReadFailure", "設定ファイルを読み込めません。既定の値を表示しています。",
              readFailureToShow_);
  readFailureToShow_.clear();
}

void OptionsDialog::ShowProblem(const char* name, const char* headline, const std::string& details) {
  auto* box = new QMessageBox(QMessageBox::Critical, windowTitle(), QString::fromUtf8(headline),
                              QMessageBox::Ok, this);
  box->setObjectName(QString::fromUtf8(name));
  box->setInformativeText(QString::fromStdString(details));
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->open();
}

}  // namespace lv
