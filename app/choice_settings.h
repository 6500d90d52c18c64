// The choices beyond the seven settings for the runs without a settings pane ("/S", a host
// that starts the flag mode with few flags): keys of section [Choices] in the options dialog's
// settings file, named as their flags and written as their values (settings/choice_keys.h):
//
//   [Choices]
//   palette=gold
//   countdown=00:00     (or any HH:MM; empty is midnight too)
//   clock=1             (0 or no key: off)
//   monitors=span
//
// The settings' rule holds: a choice's flag wins, the file's key fills what no flag gives, else
// the choice stays off. A value that does not read is said in one line and leaves the choice
// off. The options dialog edits them beside the seven settings and writes them on OK.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "render/renderer.h"
#include "settings/choice_keys.h"
#include "settings/store.h"
#include "x11/show_choices.h"

namespace lv {

// `given`: the names of the choices' flags the command line gave, which the file does not
// change.
void TakeFileChoices(const SettingsStore& file, const std::vector<std::string>& given,
                     ShowChoices& choices, RenderOptions& render, std::ostream& diagnostics);

}  // namespace lv
