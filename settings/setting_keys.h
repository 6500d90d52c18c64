// The seven settings, declared once: key, the two readers' defaults (the dialog's and the
// saver's differ for O3, O4 and C1), the dialog's range and large step, and the dialog's
// label. The store, the saver's set-up and the options dialog all read this table.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace lv {

inline constexpr std::string_view kSettingsApplication = "Lumivane2";
inline constexpr std::string_view kSettingsSection = "Option";

struct SettingKey {
  std::string_view key;
  std::int16_t dialogDefault;
  std::int16_t saverDefault;
  std::int16_t min;
  std::int16_t max;
  std::int16_t largeStep;
  std::string_view label;  // UTF-8, shown beside the control
};

// Order of the table = order in which the dialog reads and writes them.
inline constexpr std::array<SettingKey, 7> kSettingKeys{{
    {"O1", 20, 20, 5, 100, 20, "花火の出現度（多⇔少）"},
    {"O2", 50, 50, 10, 500, 50, "視点変更の間隔（短⇔長）"},
    {"O3", 12, 6, 1, 16, 3, "残像の時間（長⇔短）"},
    {"O4", 40, 30, 20, 60, 10, "実行速度（速⇔遅）"},
    {"C1", 2, 1, 0, 3, 1, "表示方法"},
    {"C2", 1, 1, 0, 1, 1, "爆発の表示"},
    {"C3", 1, 1, 0, 1, 1, "テクスチャの貼り付け"},
}};

enum SettingIndex { kO1, kO2, kO3, kO4, kC1, kC2, kC3 };

inline constexpr const SettingKey& Setting(SettingIndex i) { return kSettingKeys[i]; }

}  // namespace lv
