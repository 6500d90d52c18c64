// The saver path of the program: shows the full-screen saver window, whose load handler
// creates the graphics objects and runs Main until a click, a close request or a run-time
// error ends the program. Main reads the seven settings from the store it is given (the
// settings file for "/S", the flags' in the flag mode, which may also ask for the frame rate).
// Needs a QApplication; never returns.
#pragma once

#include "render/renderer.h"
#include "settings/store.h"

namespace lv {

[[noreturn]] void RunSaver(const SettingsStore& settings, RenderOptions options = {});

}  // namespace lv
