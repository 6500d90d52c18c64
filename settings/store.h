// The per-user settings store as the readers and the writer see it: text values under the
// application and section of setting_keys.h, addressed by key. Implementations keep the
// data where they like (os/ini_file_store.* keeps a per-user INI file; tests keep it
// in memory).
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace lv {

struct StoredText {
  std::string_view key;
  std::string text;
};

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  // The stored text of the key, or nothing when the key (or the whole store) is missing.
  virtual std::optional<std::string> Get(std::string_view key) const = 0;
  // Why the stored values could not be read, or empty when they could. A store that does not
  // exist yet reads fine (as empty); one that exists but could not be read holds nothing here,
  // and its owner should hear why.
  virtual std::string ReadFailure() const = 0;
  // Stores every text under its key, creating what is needed: afterwards all of them are
  // stored, or, when this throws std::runtime_error (with a readable message), none of them
  // and the old contents stay as they were. A store that could not be read is never written.
  virtual void WriteAll(std::span<const StoredText> texts) = 0;
};

// The stored text, or the default's decimal text when the key is missing.
std::string Read(const SettingsStore& store, std::string_view key, std::string_view fallback);

}  // namespace lv
