/*
 * Builds the options window from the layout table and moves values between its controls and the
 * settings store. The constructor creates and wires the controls, and Fill then loads them through
 * ShownValues and ShownChoices. While the user edits, the controls themselves hold the current
 * state, and sliders update their number boxes by signal. Ok collects that state, turns it into
 * texts with OkTexts and hands them to the store in one call, closing the window only if that
 * succeeds. A read failure noted by Fill waits for showEvent, which reports it over the visible
 * dialog.
 */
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
#include <QTimeEdit>
#include <QtMath>
#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "options/dialog_layout.h"
#include "options/dialog_values.h"
#include "settings/choice_keys.h"
#include "settings/conversions.h"
#include "settings/setting_keys.h"
#include "settings/time_of_day.h"

namespace lv {

namespace {

// Both edges are rounded rather than the size, so controls that meet in twips meet on screen.
QRect ToPixels(Twips t) {
  // A control at 7 twips and 7 wide gets left edge 0 and right edge round(14 / 15) = 1, so it is 1
  // pixel wide; rounding its size alone would give 0.
  const auto px = [](int twips) { return static_cast<int>(std::lround(twips / 15.0)); };
  const int left = px(t.left);
  const int top = px(t.top);
  return {left, top, px(t.left + t.width) - left, px(t.top + t.height) - top};
}

QString FromUtf8(std::string_view text) {
  // A string_view need not end in a null character, so the length is passed along.
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// "shellsSlider", "burstsBox", "paletteList": the setting's flag word or the choice's key, then
// what the control is.
QString ControlName(std::string_view word, const char* kind) {
  return FromUtf8(word) + QLatin1String(kind);
}

QString ControlName(SettingIndex setting, const char* kind) {
  return ControlName(Setting(setting).flag, kind);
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
  // Without a colour group the role is set for the active, inactive and disabled states alike.
  // fromRgb ignores the alpha byte, so a plain 0xRRGGBB value comes out opaque.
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
  // Twelve rays stand 30 degrees apart and the six colours go round twice, so opposite rays match.
  // They run from 5 to 14 pixels off the centre at 16, which keeps them between 2 and 30 in the 32
  // pixel square.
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

// A palette's colours side by side on black, as the show lights them, a pixel apart.
QIcon Swatch(const std::vector<QRgb>& colours, QSize size) {
  QPixmap pixmap(size);
  pixmap.fill(Qt::black);
  QPainter painter(&pixmap);
  const int count = static_cast<int>(colours.size());
  for (int i = 0; i < count; ++i) {
    // Each edge is computed from the full width, so rounding never adds up across the bars. With a
    // width of 22 and seven colours, bar 0 has left 1 and right 1 + 21 / 7 = 4 and fills 4 - 1 - 1
    // = 2 pixels; bar 6 runs from 19 to 22 and leaves column 21 black.
    const int left = 1 + (size.width() - 1) * i / count;
    const int right = 1 + (size.width() - 1) * (i + 1) / count;
    painter.fillRect(left, 1, right - left - 1, size.height() - 2,
                     QColor::fromRgb(colours[static_cast<std::size_t>(i)]));
  }
  return QIcon(pixmap);
}

}  // namespace

OptionsDialog::OptionsDialog(SettingsStore& store, ChoiceLists choices, const QLocale& locale,
                             QWidget* parent)
    : QWidget(parent), store_(store), choices_(std::move(choices)) {
  // The member is tested because the parameter has been moved from. Item 0 is the fallback for a
  // name that matches nothing, and OkTexts indexes both lists, so an empty one is refused before
  // any control exists.
  if (choices_.palettes.empty() || choices_.monitorModes.empty()) {
    throw std::invalid_argument("the options dialog needs the palettes and the monitor modes");
  }
  // Japanese is the one translation; every other language reads the English of the source.
  const bool translated = translator_.load(locale, QStringLiteral("options"), QStringLiteral("_"),
                                           QStringLiteral(":/i18n"));
  // This has to come before the first tr() below: a caption is looked up when its control is made
  // and is not looked up again later.
  if (translated) QCoreApplication::installTranslator(&translator_);

  setObjectName(QStringLiteral("OptionsDialog"));
  // CustomizeWindowHint drops the default title bar buttons, so only the hints named here apply
  // and the window has no minimise or maximise button.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setWindowTitle(tr("Lumivane Plus Settings", "window title"));
  setWindowIcon(DrawIcon());
  // The controls have fixed places and no layout manager, so the window must not be resized. 5220
  // by 5385 twips make 348 by 359 pixels.
  setFixedSize(ToPixels({0, 0, kWindowWidth, kWindowHeight}).size());

  const QFont pGothic = GothicFont(true);
  const QFont gothic = GothicFont(false);

  // Created top to bottom, which is also the order the Tab key follows.
  const auto makeLabel = [&](const QString& name, const QString& caption, Twips twips,
                             QRgb colour) {
    // The dialog is the parent of this and of every control below, so it deletes them and none
    // needs deleting by hand.
    auto* label = new QLabel(caption, this);
    label->setObjectName(name);
    label->setGeometry(ToPixels(twips));
    label->setFont(pGothic);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    SetColour(label, QPalette::WindowText, colour);
    return label;
  };
  const auto makeSettingLabel = [&](const QString& name, const SettingLabel& label) {
    makeLabel(name, tr(label.caption), label.place, label.colour);
  };
  // A list in the platform's regular UI weight, in its Japanese face.
  QFont listFont = pGothic;
  listFont.setBold(false);
  const auto makeList = [&](const QString& name, Twips twips) {
    auto* list = new QComboBox(this);
    list->setObjectName(name);
    list->setGeometry(ToPixels(twips));
    list->setFont(listFont);
    return list;
  };
  const auto makeBox = [&](const QString& name, const char* caption, Twips twips, QRgb colour) {
    auto* box = new QCheckBox(tr(caption), this);
    box->setObjectName(name);
    box->setGeometry(ToPixels(twips));
    box->setFont(gothic);
    SetColour(box, QPalette::WindowText, colour);
    return box;
  };
  // Makes the label and the list for one choice. Items are added in the order of `items`, so the
  // combo box's index is also the index into the list in choices_; ShowStoredChoices and
  // CurrentChoices depend on that, so the items must not be sorted or filtered here.
  const auto makeChoiceList = [&](std::string_view key, const SettingLabel& label, Twips twips,
                                  const std::vector<ChoiceItem>& items) {
    makeSettingLabel(ControlName(key, "Label"), label);
    QComboBox* list = makeList(ControlName(key, "List"), twips);
    list->setIconSize(QSize(22, 10));  // a swatch: seven colours, two pixels each and a gap
    for (const ChoiceItem& item : items) {
      // The name is shown as it is, without tr(), because it is the same word that OkTexts stores.
      const QString name = FromUtf8(item.name);
      if (item.colours.empty()) {
        list->addItem(name);
      } else {
        list->addItem(Swatch(item.colours, list->iconSize()), name);
      }
      if (!item.hint.empty()) {
        // addItem appends, so the item just added is the last one.
        list->setItemData(list->count() - 1, FromUtf8(item.hint), Qt::ToolTipRole);
      }
    }
    return list;
  };

  // The second argument of tr() tells this text from the identical window title, so the two can be
  // translated differently.
  makeLabel(QStringLiteral("heading"), tr("Lumivane Plus Settings", "heading"), kHeading, 0xFFFFFF)
      ->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  makeSettingLabel(ControlName(kMethod, "Label"), kMethodLabel);
  methodList_ = makeList(ControlName(kMethod, "List"), kMethodList);
  // The position in this list is the stored value of the setting: CurrentValues and SetValues use
  // the index directly.
  for (const char* name : kMethodNames) methodList_->addItem(tr(name));

  for (std::size_t i = 0; i < kBoxes.size(); ++i) {
    const BoxRow& row = kBoxes[i];
    makeSettingLabel(ControlName(row.setting, "Label"), row.label);
    boxes_[i] = makeBox(ControlName(row.setting, "Box"), row.caption, row.box, row.label.colour);
  }

  for (std::size_t i = 0; i < kSliderCount; ++i) {
    // One index serves the slider, its layout row, its key and its value, so the four slider
    // settings must stay first and in the same order in all those tables.
    const auto setting = static_cast<SettingIndex>(i);
    const SliderRow& row = kSliders[i];
    const SettingKey& key = kSettingKeys[i];
    makeSettingLabel(ControlName(setting, "Label"), row.label);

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
    // Connected only after setRange, which may move the value. ShowSliderValues goes through all
    // four sliders and number boxes, and at this point the later pointers are still null.
    connect(slider, &QScrollBar::valueChanged, this, &OptionsDialog::ShowSliderValues);
    sliders_[i] = slider;
  }

  paletteList_ = makeChoiceList(kPaletteKey, kPaletteLabel, kPaletteList, choices_.palettes);

  makeSettingLabel(ControlName(kCountdownKey, "Label"), kCountdownLabel);
  countdownBox_ = makeBox(ControlName(kCountdownKey, "Box"), kCountdownCaption, kCountdownBox,
                          kCountdownLabel.colour);
  countdownTime_ = new QTimeEdit(QTime(0, 0), this);
  countdownTime_->setObjectName(ControlName(kCountdownKey, "Time"));
  countdownTime_->setGeometry(ToPixels(kCountdownTime));
  countdownTime_->setFont(listFont);
  countdownTime_->setDisplayFormat(QStringLiteral("HH:mm"));
  // Stepping up from 23 hours goes on to 00, and stepping down from 00 goes to 23.
  countdownTime_->setWrapping(true);
  countdownTime_->setToolTip(
      tr("00:00 is New Year's midnight, counted down on 31 December only; any other time is "
         "counted down every day."));
  // The box starts unchecked and toggled is sent only on a change, so the first state has to be
  // set by hand.
  countdownTime_->setEnabled(false);  // until the box is checked
  connect(countdownBox_, &QCheckBox::toggled, countdownTime_, &QWidget::setEnabled);

  makeSettingLabel(ControlName(kClockKey, "Label"), kClockLabel);
  clockBox_ = makeBox(ControlName(kClockKey, "Box"), kClockCaption, kClockBox, kClockLabel.colour);

  monitorsList_ =
      makeChoiceList(kMonitorsKey, kMonitorsLabel, kMonitorsList, choices_.monitorModes);

  const auto makeButton = [&](const ButtonRow& row) {
    auto* button = new QPushButton(tr(row.caption), this);
    button->setObjectName(QString::fromUtf8(row.name));
    Twips twips = row.place;
    // In English the Recommended button grows from 65 to 80 pixels and ends at pixel 160, while OK
    // begins at 192. The other three buttons have the same width either way.
    if (!translated) twips.width = row.englishWidth;
    button->setGeometry(ToPixels(twips));
    button->setFont(gothic);
    return button;
  };
  // A preset changes controls only, and the number boxes follow through the sliders' signals; the
  // store stays as it was until Ok.
  connect(makeButton(kRestoreButton), &QPushButton::clicked, this,
          [this] { SetValues(kRestorePreset); });
  connect(makeButton(kRecommendedButton), &QPushButton::clicked, this,
          [this] { SetValues(kRecommendedPreset); });
  connect(makeButton(kOkButton), &QPushButton::clicked, this, &OptionsDialog::Ok);
  connect(makeButton(kCancelButton), &QPushButton::clicked, this, &QWidget::close);
}

void OptionsDialog::Fill() {
  SetValues(ShownValues(store_));
  ShowSliderValues();  // a slider already at its value sends no change
  ShowStoredChoices();
  // Taken after the reads above and only kept here. Fill should run before the dialog is shown, or
  // the message waits for the next show event.
  readFailureToShow_ = store_.ReadFailure();
}

void OptionsDialog::ShowStoredChoices() {
  const DialogChoices shown = ShownChoices(store_, choices_);
  paletteList_->setCurrentIndex(static_cast<int>(shown.palette));
  // Without a countdown the time goes back to 00:00, so a time left from an earlier fill does not
  // linger. Setting the box afterwards enables or disables the time field through its toggled
  // signal.
  const TimeOfDay time = shown.countdown.value_or(TimeOfDay{});
  countdownTime_->setTime(QTime(time.hour, time.minute));
  countdownBox_->setChecked(shown.countdown.has_value());
  clockBox_->setChecked(shown.clock);
  monitorsList_->setCurrentIndex(static_cast<int>(shown.monitors));
}

DialogChoices OptionsDialog::CurrentChoices() const {
  DialogChoices choices;
  // The cast needs an index that is not -1. That holds because the constructor refuses empty lists
  // and a combo box selects its first item when it is added.
  choices.palette = static_cast<std::size_t>(paletteList_->currentIndex());
  const QTime time = countdownTime_->time();
  // The time counts only while the box is checked. An unchecked box leaves the optional empty,
  // whatever the field shows, so that time is not kept.
  if (countdownBox_->isChecked()) choices.countdown = TimeOfDay{time.hour(), time.minute()};
  choices.clock = clockBox_->isChecked();
  choices.monitors = static_cast<std::size_t>(monitorsList_->currentIndex());
  return choices;
}

// Painting the black leaves the dialog's palette alone, from which the lists and buttons would
// otherwise inherit it.
void OptionsDialog::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), Qt::black); }

OptionsDialog::Values OptionsDialog::CurrentValues() const {
  Values values{};
  for (std::size_t i = 0; i < kSliderCount; ++i) {
    values[i] = static_cast<std::int16_t>(sliders_[i]->value());
  }
  values[kMethod] = static_cast<std::int16_t>(methodList_->currentIndex());
  // boxes_ is filled in the order of kBoxes, bursts first and texture second. Reordering that
  // table would swap the two settings here and in SetValues.
  values[kBursts] = boxes_[0]->isChecked() ? 1 : 0;
  values[kTexture] = boxes_[1]->isChecked() ? 1 : 0;
  return values;
}

// Sets the seven settings and leaves the four choices alone, for Fill and for both presets. The
// Restore preset {20, 50, 12, 30, 2, 1, 1}, for example, places the sliders, picks the third
// method and checks both boxes. A box is checked for exactly 1 and unchecked for any other value.
void OptionsDialog::SetValues(const Values& values) {
  for (std::size_t i = 0; i < kSliderCount; ++i) sliders_[i]->setValue(values[i]);
  methodList_->setCurrentIndex(values[kMethod]);
  boxes_[0]->setChecked(values[kBursts] == 1);
  boxes_[1]->setChecked(values[kTexture] == 1);
}

// Whichever slider moved, all four number boxes are rewritten: " 20", the space standing for
// the sign.
void OptionsDialog::ShowSliderValues() {
  // A preset that moves several sliders runs this once for each one that changes. The calls in
  // between show old and new values mixed, and the last one leaves all four right.
  for (std::size_t i = 0; i < kSliderCount; ++i) {
    const int value = sliders_[i]->value();
    numbers_[i]->setText(QString::fromStdString(SliderText(value)));
  }
}

void OptionsDialog::Ok() {
  const std::vector<StoredText> texts = OkTexts(CurrentValues(), CurrentChoices(), choices_);
  try {
    // All texts go in one call, so the settings and the choices are saved together. The return in
    // the handler keeps a failed save from reaching close().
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
  // Show events come each time the dialog is shown again; an empty text means there is nothing to
  // report.
  if (readFailureToShow_.empty()) return;
  // Said once, over the dialog: the values shown are the defaults, not the user's.
  ShowProblem("ReadFailure", tr("Cannot read the settings file. Showing the default values."),
              readFailureToShow_);
  // Clearing here is possible because ShowProblem has already converted the text for its box, and
  // it returns without waiting for the user.
  readFailureToShow_.clear();
}

void OptionsDialog::ShowProblem(const char* name, const QString& headline,
                                const std::string& details) {
  // The box lives on the heap because open() returns at once while the box stays up, blocking
  // input to the dialog. It deletes itself when closed, and as a child it also goes if the dialog
  // is destroyed first.
  auto* box =
      new QMessageBox(QMessageBox::Critical, windowTitle(), headline, QMessageBox::Ok, this);
  box->setObjectName(QString::fromUtf8(name));
  box->setInformativeText(QString::fromStdString(details));
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->open();
}

}  // namespace lv
