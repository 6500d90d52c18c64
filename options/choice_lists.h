// What the options dialog offers for the choices that pick one of a list, the palette and the
// monitor mode. The program hands the lists over (app/dialog_choices.h), so that each list stays
// declared once, where the show reads it. The first item of a list is the choice's default: the
// dialog shows it for a missing key and for one that names no item.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lv {

struct ChoiceItem {
  std::string name;                    // the word the settings file stores; the item shows it
  std::string hint;                    // English words for the item's tooltip; may be empty
  std::vector<std::uint32_t> colours;  // 0xRRGGBB, a swatch before the name; empty: none
};

struct ChoiceLists {
  std::vector<ChoiceItem> palettes;
  std::vector<ChoiceItem> monitorModes;
};

}  // namespace lv
