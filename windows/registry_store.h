// The settings store on Windows: the user's registry, one key per section under
// HKEY_CURRENT_USER\Software\Lumivane2 (Option for the seven settings, Choices for the
// choices), one text value (REG_SZ) per key, named as the INI file names it (O1 ... C3,
// palette ...). Names match in any case, as the registry's do. Values are read when asked
// for, so a change made elsewhere is seen by the next reader; text is UTF-8 here and UTF-16
// in the registry. A value of another type reads as no value, but for a REG_DWORD, which
// reads as its decimal text (what a user who typed the number in regedit meant).
//
// WriteAll writes every value, and when one of them fails puts the values it had already
// written back as they were before throwing: the registry has no transaction that Wine and
// every Windows version keep, so this is as near to all-or-nothing as it gets.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "settings/choice_keys.h"
#include "settings/store.h"

namespace lv {

class RegistryStore : public SettingsStore {
 public:
  // Under HKEY_CURRENT_USER\<root>; the saver's own is Software\Lumivane2.
  explicit RegistryStore(std::wstring root = DefaultRoot());
  static std::wstring DefaultRoot();

  std::optional<std::string> GetIn(std::string_view section, std::string_view key) const override;
  // Why a section that exists could not be opened (its rights), or empty.
  std::string ReadFailure() const override;
  void WriteAll(std::span<const StoredText> texts) override;

 private:
  std::wstring root_;
};

}  // namespace lv
