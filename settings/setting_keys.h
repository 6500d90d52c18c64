// The seven settings, declared once: key, the two readers' defaults (the dialog's and the
// saver's differ for O3, O4 and C1), the dialog's range and large step, and the English
// words the Linux hosts show: the flag, its caption and what the two ends of the range mean.
// The store, the saver's set-up, the options dialog, the flags and the host's settings
// description all read this table; the dialog's captions, in the user's language, live with
// the dialog.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace lv {

inline constexpr std::string_view kSettingsApplication = "Lumivane2";
inline constexpr std::string_view kSettingsSection = "Option";

// The control that edits a key: a bar over the range, the list of display methods, or a box
// that turns a 0/1 key on and off.
enum class Control { kBar, kList, kBox };

struct SettingKey {
  std::string_view key;
  Control control;
  std::int16_t dialogDefault;
  std::int16_t saverDefault;
  std::int16_t min;
  std::int16_t max;
  std::int16_t largeStep;
  // The flag (--shells; a 0/1 key that is on by default is turned off with --no-bursts) and
  // the id of the control in the screen-saver host's settings dialog.
  std::string_view flag;
  std::string_view caption;  // English, for --help and the host's dialog
  // What min and max mean, as the dialog's caption says it ("many", "few"); bars only.
  std::string_view minSense, maxSense;
};

// Order of the table = order in which the dialog reads and writes them.
inline constexpr std::array<SettingKey, 7> kSettingKeys{{
    {"O1", Control::kBar, 20, 20, 5, 100, 20, "shells", "Shells", "many", "few"},
    {"O2", Control::kBar, 50, 50, 10, 500, 50, "camera", "Camera interval", "short", "long"},
    {"O3", Control::kBar, 12, 6, 1, 16, 3, "trail", "Trails", "long", "short"},
    {"O4", Control::kBar, 40, 30, 20, 60, 10, "tick", "Speed", "fast", "slow"},
    {"C1", Control::kList, 2, 1, 0, 3, 1, "method", "Display method", "", ""},
    {"C2", Control::kBox, 1, 1, 0, 1, 1, "bursts", "Burst flashes", "", ""},
    {"C3", Control::kBox, 1, 1, 0, 1, 1, "texture", "Glow texture", "", ""},
}};

// The code's names for the keys, by what they set; the file keys stay "O1" ... "C3".
enum SettingIndex { kShells, kCameraInterval, kTrails, kTick, kMethod, kBursts, kTexture };

inline constexpr const SettingKey& Setting(SettingIndex i) { return kSettingKeys[i]; }

// The values of C1 in order: the word the flag takes and what the method draws.
struct DisplayMethod {
  std::string_view word;
  std::string_view caption;  // English
};
inline constexpr std::array<DisplayMethod, 4> kDisplayMethods{{
    {"easy", "no tails, fast"},
    {"speedy", "tails, fast"},
    {"normal", "tails, quality first"},
    {"old", "tails, old style"},
}};

}  // namespace lv
