// The options dialog: four sliders with their number boxes (O1..O4), the display method list
// (C1) and two check boxes (C2, C3); below them the choices of section [Choices]
// (settings/choice_keys.h): the palette list, the countdown's box and time, the clock's box and
// the monitor mode list; the two presets (which set the seven settings only), OK and Cancel.
// Black, with pastel captions in the Gothic faces; geometry in pixels, 15 twips each
// (options/dialog_layout.h).
//
// The captions are in the locale's language: Japanese where a translation is found for it
// (translations/options_ja.ts), English elsewhere. The lists' items are the names the settings
// file stores, as the program gives them (options/choice_lists.h).
//
// The start-up dispatch makes it, calls Fill() once and shows it. Only OK writes the store, the
// seven values and the four choices at once (a countdown that is off takes its key out); OK,
// Cancel and closing the window end the program by closing its only window. A store that could
// not be read is said so when the dialog appears, and an OK that cannot save (such a store is
// never written) says so and leaves the dialog open. Controls carry object names made of the
// setting's flag word, or the choice's key, and what they are ("shellsSlider", "shellsNumber",
// "trailLabel", "burstsBox", "methodList", "paletteList", "countdownTime", "okButton",
// "heading", ...).
#pragma once

#include <QLocale>
#include <QTranslator>
#include <QWidget>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "options/choice_lists.h"
#include "options/dialog_values.h"
#include "settings/store.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QScrollBar;
class QTimeEdit;

namespace lv {

class OptionsDialog : public QWidget {
  Q_OBJECT

 public:
  // `choices`: the palettes and the monitor modes, neither list empty.
  OptionsDialog(SettingsStore& store, ChoiceLists choices,
                const QLocale& locale = QLocale::system(), QWidget* parent = nullptr);

  // Sets every control from the store (the dialog's defaults for missing keys, and for choices
  // that do not read: off, the lists' first items); writes nothing.
  void Fill();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  // The controls' values in key order O1..O4, C1, C2, C3.
  using Values = DialogValues;

  Values CurrentValues() const;
  void SetValues(const Values& values);
  void ShowSliderValues();
  void ShowStoredChoices();
  DialogChoices CurrentChoices() const;
  void Ok();
  // A message box over the dialog, found by its object name.
  void ShowProblem(const char* name, const QString& headline, const std::string& details);

  // Installed on the application for the dialog's life, so that every tr() of it, the message
  // boxes' too, speaks the dialog's language.
  QTranslator translator_;
  SettingsStore& store_;
  QComboBox* methodList_ = nullptr;
  std::array<QCheckBox*, 2> boxes_{};  // C2, C3
  std::array<QLineEdit*, 4> numbers_{};
  std::array<QScrollBar*, 4> sliders_{};
  ChoiceLists choices_;
  QComboBox* paletteList_ = nullptr;
  QCheckBox* countdownBox_ = nullptr;
  QTimeEdit* countdownTime_ = nullptr;
  QCheckBox* clockBox_ = nullptr;
  QComboBox* monitorsList_ = nullptr;
  std::string readFailureToShow_;  // from Fill until the dialog first appears
};

}  // namespace lv
