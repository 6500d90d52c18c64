// The saver path of the program: a full-screen saver window on every monitor, each with the
// graphics objects of its own show, then Main for all of them until a click, a close request
// or a run-time error ends the program; monitors plugged in and out during the show get and
// lose their shows. Main reads the seven settings from the store it is given (the settings
// file for "/S", the flags over the file in the flag mode, which may also ask for the frame
// rate, a seed, an end on a key and the choices of x11/show_choices.h). Needs a QApplication; never
// returns.
#pragma once

#include "settings/store.h"
#include "x11/x11_show_platform.h"

namespace lv {

[[noreturn]] void RunSaver(const SettingsStore& settings, FullScreenOptions options = {});

}  // namespace lv
