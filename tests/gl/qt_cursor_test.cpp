// The one cursor counter over all of the saver's windows: SetCursorVisible hides the cursor
// on every window it follows, also on one that comes later (a monitor plugged in), and shows
// it again on all of them.
#include "x11/qt_cursor.h"

#include <gtest/gtest.h>

#include <QCursor>
#include <QWindow>

#include "gui_app.h"

namespace lv {
namespace {

bool Blank(const QWindow& w) { return w.cursor().shape() == Qt::BlankCursor; }

TEST(QtCursorCounter, HidesAndShowsTheCursorOnEveryWindowItFollows) {
  test::GuiApp();
  QWindow left, right, later, gone;
  QtCursorCounter cursor;
  cursor.Follow(left);
  cursor.Follow(right);
  cursor.Follow(gone);
  cursor.Forget(gone);
  SetCursorVisible(cursor, kHideCursor);
  EXPECT_TRUE(Blank(left));
  EXPECT_TRUE(Blank(right));
  EXPECT_FALSE(Blank(gone)) << "a window it forgot is left alone";
  cursor.Follow(later);
  EXPECT_TRUE(Blank(later)) << "a window followed while the cursor is hidden hides it at once";

  SetCursorVisible(cursor, kShowCursor);
  EXPECT_EQ(cursor.Count(), 1);
  for (const QWindow* w : {&left, &right, &later}) EXPECT_FALSE(Blank(*w));
}

}  // namespace
}  // namespace lv
