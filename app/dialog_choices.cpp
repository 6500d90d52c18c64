/*
 * Copies the palette and monitor mode tables, in their own order, into the strings and packed
 * colours the options dialog lists.
 */
#include "app/dialog_choices.h"

#include <cstdint>
#include <string>
#include <utility>

#include "render/monitor_modes.h"
#include "sim/palettes.h"

namespace lv {

namespace {

// Percent to 0..255.
std::uint32_t Channel(std::int16_t percent) {
  // Adding 50 rounds to the nearest: 50 percent gives 12800 / 100 = 128, and 100 percent 25550 /
  // 100 = 255.
  return static_cast<std::uint32_t>((percent * 255 + 50) / 100);
}

}  // namespace

ChoiceLists DialogChoiceLists() {
  ChoiceLists lists;
  for (const NamedPalette& palette : kPalettes) {
    ChoiceItem item{std::string(palette.name), std::string(palette.look), {}};
    for (const auto& row : palette.rows) {
      // The row's first number lands in the top byte: 100, 50, 0 becomes 0xFF8000. A percentage
      // above 100 would spill into the neighbouring byte.
      item.colours.push_back(Channel(row[0]) << 16 | Channel(row[1]) << 8 | Channel(row[2]));
    }
    lists.palettes.push_back(std::move(item));
  }
  for (const MonitorModeName& mode : kMonitorModes) {
    lists.monitorModes.push_back({std::string(mode.name), {}, {}});
  }
  return lists;
}

}  // namespace lv
