// The connection to the display, for the programs that open a window or draw with OpenGL.
// Qt ends the process with an abort when its platform cannot reach a display, and its platform
// plugins say so first in lines of their own; OpenDisplay instead tries the displays before Qt
// does, so that the caller can say in one line of its own what was tried and fail cleanly.
#pragma once

#include <QApplication>
#include <memory>
#include <string>

namespace lv {

// The application, or null when there is no display to open; `tried` then names the
// variables tried and what answered ("no X server answers at DISPLAY=:5; WAYLAND_DISPLAY is
// not set").
std::unique_ptr<QApplication> OpenDisplay(int& argc, char** argv, std::string& tried);

}  // namespace lv
