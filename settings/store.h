// The per-user settings store as the readers and the writer see it: text values under the
// application and section of setting_keys.h, addressed by key. Implementations keep the
// data where they like (os/ini_file_store.* keeps a per-user INI file; tests keep it
// in memory).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lv {

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  // The stored text of the key, or nothing when the key (or the whole store) is missing.
  virtual std::optional<std::string> Get(std::string_view key) const = 0;
  // Stores the text under the key, creating what is needed. Throws std::runtime_error with a
  // readable message when the store cannot be written; the old contents then stay as they were.
  virtual void Write(std::string_view key, std::string_view text) = 0;
};

// The stored text, or the default's decimal text when the key is missing.
std::string Read(const SettingsStore& store, std::string_view key, std::string_view fallback);

}  // namespace lv
