// A settings store held in memory: for the tools, which take the seven settings from their
// command line, and for tests. Always readable; records every text written, in order. A key
// of the seven settings goes by its name ("O1"), a key of another section by "Section/key"
// ("Choices/palette").
#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "settings/store.h"

namespace lv {

class MemoryStore : public SettingsStore {
 public:
  MemoryStore() = default;
  MemoryStore(std::initializer_list<std::pair<const std::string, std::string>> initial)
      : values(initial) {}

  static std::string Name(std::string_view section, std::string_view key) {
    if (section == kSettingsSection) return std::string(key);
    return std::string(section) + "/" + std::string(key);
  }

  std::optional<std::string> GetIn(std::string_view section, std::string_view key) const override {
    const auto it = values.find(Name(section, key));
    if (it == values.end()) return std::nullopt;
    return it->second;
  }
  std::string ReadFailure() const override { return {}; }
  void WriteAll(std::span<const StoredText> texts) override {
    for (const StoredText& t : texts) {
      const std::string name = Name(t.section, t.key);
      if (t.text) {
        values[name] = *t.text;
        writes.push_back(name + "=" + *t.text);
      } else {
        values.erase(name);
        writes.push_back(name + " taken out");
      }
    }
  }

  std::map<std::string, std::string> values;
  std::vector<std::string> writes;  // "name=text" or "name taken out", in the order written
};

}  // namespace lv
