// The options dialog's tests need a QApplication before any widget, on a real X server.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Listing the tests at build time needs no display.
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
  ::setenv("QT_QPA_PLATFORM", "xcb", 0);
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
