/*
 * Returns a key's stored text, even an empty one, or else the fallback.
 */
#include "settings/store.h"

namespace lv {

std::string Read(const SettingsStore& store, std::string_view key, std::string_view fallback) {
  if (auto text = store.Get(key)) return *text;
  return std::string(fallback);
}

}  // namespace lv
