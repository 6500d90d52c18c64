// A settings store held in memory: for the tools, which take the seven settings from their
// command line, and for tests. Always readable; records every text written, in order.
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
  std::string ReadFailure() const override { return {}; }
  void WriteAll(std::span<const StoredText> texts) override {
    for (const StoredText& t : texts) {
      values[std::string(t.key)] = t.text;
      writes.push_back(std::string(t.key) + "=" + t.text);
    }
  }

  std::map<std::string, std::string> values;
  std::vector<std::string> writes;  // "key=text", in the order written
};

}  // namespace lv
