// The settings store on disk: one INI file per application in the user's configuration
// folder ($XDG_CONFIG_HOME, else ~/.config), sections [Option] and [Choices], lines like O1=20. The
// file is read once, when the store is opened, and only when it is a regular text file of sensible
// size (os/small_file.h); anything else reads as no settings, and ReadFailure() says why.
// WriteAll replaces the whole file at once (os/replace_file.h), so a crash or a kill leaves
// either every old value or every new one; it never replaces a file that could not be read,
// since whatever that file held would be lost.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "settings/ini_document.h"
#include "settings/store.h"

namespace lv {

class IniFileStore : public SettingsStore {
 public:
  // A real settings file is well under a kilobyte.
  static constexpr std::size_t kSizeLimit = 1 << 20;

  explicit IniFileStore(std::filesystem::path file);
  // The per-user file of the saver's application name, or nothing when the user has no home
  // folder to keep it in (os/home_folder.h) and XDG_CONFIG_HOME names none either.
  static std::optional<std::filesystem::path> DefaultPath();
  // The store of DefaultPath(); without one it holds nothing, says why, and writes nothing.
  static IniFileStore ForUser();

  std::optional<std::string> GetIn(std::string_view section, std::string_view key) const override {
    return doc_.Get(section, key);
  }
  std::string ReadFailure() const override { return readFailure_; }
  void WriteAll(std::span<const StoredText> texts) override;

  const std::filesystem::path& Path() const { return file_; }

 private:
  IniFileStore(std::filesystem::path file, std::string readFailure);

  std::filesystem::path file_;  // empty when there is nowhere to keep the settings
  IniDocument doc_;
  std::string readFailure_;
};

}  // namespace lv
