// The flag mode's show on a window: the host's (--window-id, or --root with
// $XSCREENSAVER_WINDOW), the root window (--root alone), or a window of its own (--window).
// One scene and Main on the window's pane (shows/pane.h, on x11/hack_show_platform.h), drawn at
// the window's size and following it when it changes; the scene's random source is seeded with
// --seed, else from the clock. No single-copy lock: a host runs one copy per screen at once. The
// cursor, the stacking and the input stay the host's, so Main's cursor and window calls do nothing
// here. It runs until its window is gone (status 0); SIGTERM, the host's way to end it, ends it at
// once with status 0 and nothing written, as every show (the caller's EndQuietlyOnSigterm).
// Needs a QApplication; never returns.
#pragma once

#include "app/flags.h"
#include "settings/store.h"

namespace lv {

// `settings`: what Main reads, the flags over the settings file (app/flag_settings.h).
[[noreturn]] void RunHack(const FlagRun& run, const SettingsStore& settings);

}  // namespace lv
