// What the options dialog's tests share: the dialog filled and shown as the start-up dispatch
// does it, with the program's lists of palettes and monitor modes (in Japanese unless a test
// asks for another locale), its controls by object name, and clicks on them.
#pragma once

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLocale>
#include <QString>
#include <QTest>
#include <QWidget>
#include <filesystem>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>

#include "app/dialog_choices.h"
#include "options/options_dialog.h"
#include "support/temp_dir.h"

inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}

namespace lv::test {

inline const QLocale kJapanese(QLocale::Japanese, QLocale::Japan);

template <class T>
T* Get(const QWidget& form, const QString& name) {
  T* widget = form.findChild<T*>(name);
  if (!widget) throw std::logic_error("no control " + name.toStdString());
  return widget;
}

// A check box takes clicks on its box and caption only, so it is clicked on its box.
inline void Click(const QWidget& form, const char* name) {
  QWidget* widget = Get<QWidget>(form, name);
  const QPoint where =
      qobject_cast<QCheckBox*>(widget) ? QPoint(6, widget->height() / 2) : QPoint();
  QTest::mouseClick(widget, Qt::LeftButton, {}, where);
}

class OptionsDialogTest : public TempDirTest {
 protected:
  static std::unique_ptr<OptionsDialog> Open(SettingsStore& store,
                                             const QLocale& locale = kJapanese) {
    auto form = std::make_unique<OptionsDialog>(store, DialogChoiceLists(), locale);
    form->Fill();
    form->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    return form;
  }

  std::filesystem::path File() const { return dir / "Lumivane2.ini"; }
};

}  // namespace lv::test
