#include "options/options_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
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

#include "options/dialog_layout.h"
#include "settings/conversions.h"
#include "settings/setting_keys.h"

namespace lv {

namespace {

constexpr std::size_t kSliderCount = 4;  // O1..O4 are sliders; C1..C3 the list and the boxes

constexpr std::array<std::int16_t, 7> kRestorePreset{20, 50, 12, 30, 2, 1, 1};
constexpr std::array<std::int16_t, 7> kRecommendedPreset{20, 500, 2, 20, 0, 1, 1};

// Both edges are rounded rather than the size, so controls that meet in twips meet on screen.
QRect ToPixels(Twips t) {
  const auto px = [](int twips) { return static_cast<int>(std::lround(twips / 15.0)); };
  const int left = px(t.left);
  const int top = px(t.top);
  return {left, top, px(t.left + t.width) - left, px(t.top + t.height) - top};
}

// "shellsSlider", "burstsBox": the setting's flag word, then what the control is.
QString ControlName(SettingIndex setting, const char* kind) {
  const std::string_view flag = Setting(setting).flag;
  return QString::fromUtf8(flag.data(), static_cast<qsizetype>(flag.size())) + QLatin1String(kind);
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
// names no item of the list or no state of a box; a slider's nearer end when the number lies
// beyond the slider. Nothing is written back.
std::int16_t ShownValue(const SettingsStore& store, const SettingKey& key, bool isSlider) {
  const std::string text = Read(store, key.key, DecimalText(key.dialogDefault));
  if (const auto number = ToInt16(text)) {
    if (isSlider) return std::clamp(*number, key.min, key.max);
    if (*number >= key.min && *number <= key.max) return *number;
  } else if (isSlider) {
    // Too large for 16 bits, but still a number past one end.
    if (const auto wide = ParseNumber(text)) return *wide < 0 ? key.min : key.max;
  }
  return key.dialogDefault;
}

}  // namespace

OptionsDialog::OptionsDialog(SettingsStore& store, const QLocale& locale, QWidget* parent)
    : QWidget(parent), store_(store) {
  // Japanese is the one translation; every other language reads the English of the source.
  const bool translated = translator_.load(locale, QStringLiteral("options"), QStringLiteral("_"),
                                           QStringLiteral(":/i18n"));
  if (translated) QCoreApplication::installTranslator(&translator_);

  setObjectName(QStringLiteral("OptionsDialog"));
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setWindowTitle(tr("Lumivane Plus Settings", "window title"));
  setWindowIcon(DrawIcon());
  setFixedSize(348, 255);

  const QFont pGothic = GothicFont(true);
  const QFont gothic = GothicFont(false);

  // Created top to bottom, which is also the order the Tab key follows.
  const auto makeLabel = [&](const QString& name, const QString& caption, Twips twips,
                             QRgb colour) {
    auto* label = new QLabel(caption, this);
    label->setObjectName(name);
    label->setGeometry(ToPixels(twips));
    label->setFont(pGothic);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    SetColour(label, QPalette::WindowText, colour);
    return label;
  };
  const auto makeSettingLabel = [&](SettingIndex setting, const SettingLabel& label) {
    makeLabel(ControlName(setting, "Label"), tr(label.caption), label.place, label.colour);
  };

  makeLabel(QStringLiteral("heading"), tr("Lumivane Plus Settings", "heading"), kHeading, 0xFFFFFF)
      ->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  makeSettingLabel(kC1, kMethodLabel);

  methodList_ = new QComboBox(this);
  methodList_->setObjectName(ControlName(kC1, "List"));
  methodList_->setGeometry(ToPixels(kMethodList));
  QFont listFont = pGothic;  // the platform's regular UI weight in its Japanese face
  listFont.setBold(false);
  methodList_->setFont(listFont);
  for (const char* name : kMethodNames) methodList_->addItem(tr(name));

  for (std::size_t i = 0; i < kBoxes.size(); ++i) {
    const BoxRow& row = kBoxes[i];
    makeSettingLabel(row.setting, row.label);
    auto* box = new QCheckBox(tr(row.caption), this);
    box->setObjectName(ControlName(row.setting, "Box"));
    box->setGeometry(ToPixels(row.box));
    box->setFont(gothic);
    SetColour(box, QPalette::WindowText, row.label.colour);
    boxes_[i] = box;
  }

  for (std::size_t i = 0; i < kSliderCount; ++i) {
    const auto setting = static_cast<SettingIndex>(i);
    const SliderRow& row = kSliders[i];
    const SettingKey& key = kSettingKeys[i];
    makeSettingLabel(setting, row.label);

    // A display of the slider beside it, not a field: it takes no focus, shows no frame, cursor
    // or menu, and what is typed into it is neither wanted nor read.
    auto* number = new QLineEdit(QStringLiteral("0"), this);
    number->setObjectName(ControlName(setting, "Number"));
    number->setGeometry(ToPixels(row.number));
    number->setFont(gothic);
    number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    number->setReadOnly(true);
    number->setFocusPolicy(Qt::NoFocus);
    number->setFrame(false);
    number->setContextMenuPolicy(Qt::NoContextMenu);
    number->setCursor(Qt::ArrowCursor);
    SetColour(number, QPalette::Text, row.label.colour);
    SetColour(number, QPalette::Base, 0x000000);
    numbers_[i] = number;

    auto* slider = new QScrollBar(Qt::Horizontal, this);
    slider->setObjectName(ControlName(setting, "Slider"));
    slider->setGeometry(ToPixels(row.slider));
    slider->setRange(key.min, key.max);
    slider->setSingleStep(1);
    slider->setPageStep(key.largeStep);
    connect(slider, &QScrollBar::valueChanged, this, &OptionsDialog::ShowSliderValues);
    sliders_[i] = slider;
  }

  const auto makeButton = [&](const ButtonRow& row) {
    auto* button = new QPushButton(tr(row.caption), this);
    button->setObjectName(QString::fromUtf8(row.name));
    Twips twips = row.place;
    if (!translated) twips.width = row.englishWidth;
    button->setGeometry(ToPixels(twips));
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
    values[i] = ShownValue(store_, kSettingKeys[i], i < kSliderCount);
  }
  SetValues(values);
  ShowSliderValues();  // a slider already at its value sends no change
  readFailureToShow_ = store_.ReadFailure();
}

void OptionsDialog::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), Qt::black); }

OptionsDialog::Values OptionsDialog::CurrentValues() const {
  Values values{};
  for (std::size_t i = 0; i < kSliderCount; ++i) {
    values[i] = static_cast<std::int16_t>(sliders_[i]->value());
  }
  values[kC1] = static_cast<std::int16_t>(methodList_->currentIndex());
  values[kC2] = boxes_[0]->isChecked() ? 1 : 0;
  values[kC3] = boxes_[1]->isChecked() ? 1 : 0;
  return values;
}

void OptionsDialog::SetValues(const Values& values) {
  for (std::size_t i = 0; i < kSliderCount; ++i) sliders_[i]->setValue(values[i]);
  methodList_->setCurrentIndex(values[kC1]);
  boxes_[0]->setChecked(values[kC2] == 1);
  boxes_[1]->setChecked(values[kC3] == 1);
}

// Whichever slider moved, all four number boxes are rewritten: " 20", the space standing for
// the sign.
void OptionsDialog::ShowSliderValues() {
  for (std::size_t i = 0; i < kSliderCount; ++i) {
    const int value = sliders_[i]->value();
    numbers_[i]->setText((value < 0 ? QString() : QStringLiteral(" ")) + QString::number(value));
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
    ShowProblem("WriteFailure", tr("Could not save the settings."), error.what());
    return;
  }
  close();
}

void OptionsDialog::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (readFailureToShow_.empty()) return;
  // Said once, over the dialog: the values shown are the defaults, not the user's.
  ShowProblem("ReadFailure", tr("Cannot read the settings file. Showing the default values."),
              readFailureToShow_);
  readFailureToShow_.clear();
}

void OptionsDialog::ShowProblem(const char* name, const QString& headline,
                                const std::string& details) {
  auto* box =
      new QMessageBox(QMessageBox::Critical, windowTitle(), headline, QMessageBox::Ok, this);
  box->setObjectName(QString::fromUtf8(name));
  box->setInformativeText(QString::fromStdString(details));
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->open();
}

}  // namespace lv
