// The options dialog Form2: four scroll bars with their number boxes (O1..O4), the display
// method list (C1) and two check boxes (C2, C3), the two presets, OK and Cancel. Black, with
// pastel Japanese captions in the Gothic faces; geometry in pixels, 15 twips each.
//
// The start-up dispatch makes it, calls Fill() once and shows it. Only OK writes the store;
// OK, Cancel and closing the window end the program by closing its only window. Controls
// carry their names as object names ("Label1_7", "HScroll1_0", "Check1_1", "Command2", ...).
#pragma once

#include <QWidget>
#include <array>
#include <cstdint>

#include "settings/store.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace lv {

class Form2 : public QWidget {
  Q_OBJECT

 public:
  explicit Form2(SettingsStore& store, QWidget* parent = nullptr);

  // Sets every control from the store (the dialog's defaults for missing keys); writes nothing.
  void Fill();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // The controls' values in key order O1..O4, C1, C2, C3.
  using Values = std::array<std::int16_t, 7>;

  Values CurrentValues() const;
  void SetValues(const Values& values);
  void ShowBarValues();
  void Ok();

  SettingsStore& store_;
  std::array<QLabel*, 8> label1_{};
  QComboBox* combo1_ = nullptr;
  std::array<QCheckBox*, 2> check1_{};  // Check1(1), Check1(2)
  std::array<QLineEdit*, 4> text1_{};
  std::array<QScrollBar*, 4> hscroll1_{};
};

}  // namespace lv
