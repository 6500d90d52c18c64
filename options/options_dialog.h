// The options dialog: four scroll bars with their number boxes (O1..O4), the display
// method list (C1) and two check boxes (C2, C3), the two presets, OK and Cancel. Black, with
// pastel Japanese captions in the Gothic faces; geometry in pixels, 15 twips each.
//
// The start-up dispatch makes it, calls Fill() once and shows it. Only OK writes the store, all
// seven values at once; OK, Cancel and closing the window end the program by closing its only
// window. A store that could not be read is said so when the dialog appears, and an OK that
// cannot save (such a store is never written) says so and leaves the dialog open. Controls
// carry their names as object names ("Label1_7", "HScroll1_0", "Check1_1", "Command2", ...).
#pragma once

#include <QWidget>
#include <array>
#include <cstdint>
#include <string>

#include "settings/store.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace lv {

class OptionsDialog : public QWidget {
  Q_OBJECT

 public:
  explicit OptionsDialog(SettingsStore& store, QWidget* parent = nullptr);

  // Sets every control from the store (the dialog's defaults for missing keys); writes nothing.
  void Fill();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  // The controls' values in key order O1..O4, C1, C2, C3.
  using Values = std::array<std::int16_t, 7>;

  Values CurrentValues() const;
  void SetValues(const Values& values);
  void ShowBarValues();
  void Ok();
  // A message box over the dialog, found by its object name.
  void ShowProblem(const char* name, const char* headline, const std::string& details);

  SettingsStore& store_;
  std::array<QLabel*, 8> label1_{};
  QComboBox* combo1_ = nullptr;
  std::array<QCheckBox*, 2> check1_{};  // Check1(1), Check1(2)
  std::array<QLineEdit*, 4> text1_{};
  std::array<QScrollBar*, 4> hscroll1_{};
  std::string readFailureToShow_;  // from Fill until the dialog first appears
};

}  // namespace lv
