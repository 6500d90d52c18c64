// The one QGuiApplication of a GL test process, made on first use (test discovery lists
// the tests without it, so discovery needs no X server).
#pragma once

#include <QGuiApplication>
#include <memory>

namespace lv::test {

inline QGuiApplication& GuiApp() {
  static int argc = 1;
  static char name[] = "gl_tests";
  static char* argv[] = {name, nullptr};
  static const auto kApp = std::make_unique<QGuiApplication>(argc, argv);
  return *kApp;
}

}  // namespace lv::test
