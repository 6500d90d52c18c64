/*
 * Fills the choices the command line left open from the settings file. The rows of ChoiceFlags
 * give the keys to look for, and TakeChoice judges the texts as it does for the flags. A wrong
 * value costs one line of diagnostics and the loop goes on to the next choice.
 */
#include "app/choice_settings.h"

#include <algorithm>

#include "app/choice_flags.h"
#include "settings/printable.h"

namespace lv {

void TakeFileChoices(const SettingsStore& file, const std::vector<std::string>& given,
                     ShowChoices& choices, RenderOptions& render, std::ostream& diagnostics) {
  for (const FlagDoc& choice : ChoiceFlags()) {
    if (std::find(given.begin(), given.end(), choice.name) != given.end()) continue;
    const auto text = file.GetIn(kChoicesSection, choice.name);
    if (!text) continue;
    std::optional<std::string> wrong;
    // A choice without a value name has no text for TakeChoice to judge, so its 1 or 0 is settled
    // here. An empty text is neither and is reported.
    if (!choice.valueName.empty()) {
      wrong = TakeChoice(choice.name, *text, choices, render);
    } else if (*text == "1") {
      wrong = TakeChoice(choice.name, "", choices, render);
    } else if (*text != "0") {
      wrong = "--" + choice.name + " is on with 1, off with 0, not " + QuotedValue(*text);
    }
    if (wrong) {
      diagnostics << "lumivane: [" << kChoicesSection << "] " << choice.name << " in the "
                  << "settings file: " << *wrong << "; left off\n";
    }
  }
}

}  // namespace lv
