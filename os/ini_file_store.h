// The settings store on disk: one INI file per application in the user's configuration
// folder ($XDG_CONFIG_HOME, else ~/.config), section [Option], lines like O1=20. The file
// is read when the store is opened; every write replaces it atomically (a temporary file in
// the same folder, flushed, then renamed over the old one), so a crash leaves either the old
// file or the new one.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "settings/ini_document.h"
#include "settings/store.h"

namespace lv {

class IniFileStore : public SettingsStore {
 public:
  explicit IniFileStore(std::filesystem::path file);
  // The per-user file of the saver's application name.
  static std::filesystem::path DefaultPath();

  std::optional<std::string> Get(std::string_view key) const override;
  void Write(std::string_view key, std::string_view text) override;

  const std::filesystem::path& path() const { return file_; }

 private:
  std::filesystem::path file_;
  IniDocument doc_;
};

}  // namespace lv
