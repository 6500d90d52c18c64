#include "tools/common/headless_services.h"

#include "settings/conversions.h"
#include "settings/setting_keys.h"

namespace lv::tools {

void HeadlessEnd::End(int status) { throw ProgramEnded{status}; }

const SettingKey* FindSettingOption(std::string_view name) {
  for (const SettingKey& key : kSettingKeys)
    if (name == key.key) return &key;
  return nullptr;
}

std::string SetSettingOption(MemoryStore& store, const SettingKey& key, std::string_view text) {
  // The saver reads O2 and O3 as doubles and the rest as 16-bit integers.
  const bool isDouble = key.key == Setting(kO2).key || key.key == Setting(kO3).key;
  if (isDouble ? !ParseNumber(text) : !ToInt16(text)) {
    return "--" + std::string(key.key) + " wants " +
           (isDouble ? "a number" : "a whole number that fits 16 bits") + ", not \"" +
           std::string(text) + "\"";
  }
  store.values[std::string(key.key)] = std::string(text);
  return {};
}

}  // namespace lv::tools
