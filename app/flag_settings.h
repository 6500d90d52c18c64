// The settings the flag mode's show reads: for each key the text of its flag when the command
// line gave one, else the settings file's (the options dialog's), else nothing, and the saver
// then uses its own default. With --no-settings-file only the flags count. The same in every
// place the show runs: a host's window, the root, a window of its own, full screen. The show
// only reads: writing through this store is a program error.
#pragma once

#include "app/flags.h"
#include "settings/store.h"

namespace lv {

class FlagsOverFile final : public SettingsStore {
 public:
  // `file` may be null (none was opened); both must outlive this store.
  FlagsOverFile(const FlagRun& run, const SettingsStore* file)
      : flags_(run.settings), file_(run.readSettingsFile ? file : nullptr) {}

  std::optional<std::string> GetIn(std::string_view section, std::string_view key) const override;
  // The file's reader says why it could not read it, once, where it is opened.
  std::string ReadFailure() const override { return {}; }
  [[noreturn]] void WriteAll(std::span<const StoredText> texts) override;

 private:
  const SettingsStore& flags_;
  const SettingsStore* file_;
};

}  // namespace lv
