// A settings store held in memory: for the tools, which take the seven settings from their
// command line, and for tests. Records every write in order.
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

  std::optional<std::string> Get(std::string_view key) const override {
    const auto it = values.find(std::string(key));
    if (it == values.end()) return std::nullopt;
    return it->second;
  }
  void Write(std::string_view key, std::string_view text) override {
    values[std::string(key)] = std::string(text);
    writes.push_back(std::string(key) + "=" + std::string(text));
  }

  std::map<std::string, std::string> values;
  std::vector<std::string> writes;  // "key=text", in the order written
};

}  // namespace lv
