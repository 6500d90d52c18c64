// The connection to the display, for the programs that open a window or draw with OpenGL.
// Qt ends the process with an abort when its platform cannot reach a display; OpenDisplay
// instead gives the caller the chance to say so in one line and fail cleanly.
#pragma once

#include <QApplication>
#include <memory>

namespace lv {

// The application, or null when there is no display to open.
std::unique_ptr<QApplication> OpenDisplay(int& argc, char** argv);

}  // namespace lv
