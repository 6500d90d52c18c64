// The saver path of the program: shows the full-screen saver window, whose load handler
// creates the graphics objects and runs Main until a click, a close request or a run-time
// error ends the program. Needs a QApplication; never returns.
#pragma once

namespace lv {

[[noreturn]] void RunSaver();

}  // namespace lv
