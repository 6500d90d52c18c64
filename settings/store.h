// The per-user settings store as the readers and the writer see it: text values under the
// application of setting_keys.h, addressed by section and key: the seven settings in their
// section (setting_keys.h), the choices in theirs (choice_keys.h). Implementations keep the
// data where they like (os/ini_file_store.* keeps a per-user INI file; tests keep it
// in memory).
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "settings/setting_keys.h"

namespace lv {

struct StoredText {
  std::string_view key;
  // Nothing: the key is taken out of its section (a countdown that is off has no key).
  std::optional<std::string> text;
  std::string_view section = kSettingsSection;
};

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  // The stored text of the key in the section, or nothing when the key (or the whole store) is
  // missing.
  virtual std::optional<std::string> GetIn(std::string_view section,
                                           std::string_view key) const = 0;
  // The same in the seven settings' section.
  std::optional<std::string> Get(std::string_view key) const {
    return GetIn(kSettingsSection, key);
  }
  // Why the stored values could not be read, or empty when they could. A store that does not
  // exist yet reads fine (as empty); one that exists but could not be read holds nothing here,
  // and its owner should hear why.
  virtual std::string ReadFailure() const = 0;
  // Stores every text under its section and key (or takes the key out), creating what is
  // needed: afterwards all of them are stored, or, when this throws std::runtime_error (with a
  // readable message), none of them and the old contents stay as they were. A store that could not
  // be read is never written.
  virtual void WriteAll(std::span<const StoredText> texts) = 0;
};

// The stored text of a key of the seven settings, or the fallback when the key is missing.
std::string Read(const SettingsStore& store, std::string_view key, std::string_view fallback);

}  // namespace lv
