/*
 * Keeps the settings as a document parsed once at construction; lookups answer from that copy, and
 * WriteAll edits and saves it. A non-empty readFailure_ marks a store without a usable file: its
 * document stays empty and WriteAll throws.
 */
#include "os/ini_file_store.h"

#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

#include "os/home_folder.h"
#include "os/replace_file.h"
#include "os/small_file.h"
#include "settings/printable.h"
#include "settings/setting_keys.h"

namespace lv {

namespace {

std::string FileName() { return std::string(kSettingsApplication) + ".ini"; }

}  // namespace

IniFileStore::IniFileStore(std::filesystem::path file, std::string readFailure)
    : file_(std::move(file)), readFailure_(std::move(readFailure)) {}

IniFileStore::IniFileStore(std::filesystem::path file) : file_(std::move(file)) {
  const SmallFile read = ReadSmallFile(file_, kSizeLimit);
  // The reader's refusal holds unless bytes were read; then the text check decides. An empty
  // reason leads on to parsing, whatever the status.
  std::string why = read.refusal;
  if (read.status == SmallFile::Status::kRead) why = WhyNotText(read.bytes);
  if (!why.empty()) {
    readFailure_ = "cannot read the settings file " + Printable(file_.string()) + ": " + why;
    return;
  }
  doc_ = IniDocument::Parse(read.bytes);
}

std::optional<std::filesystem::path> IniFileStore::DefaultPath() {
  // Relative XDG paths are to be ignored: they would depend on the folder the program started in.
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && xdg[0] == '/') {
    return std::filesystem::path(xdg) / FileName();
  }
  if (const auto home = HomeFolder()) return *home / ".config" / FileName();
  return std::nullopt;
}

IniFileStore IniFileStore::ForUser() {
  if (auto file = DefaultPath()) return IniFileStore(std::move(*file));
  // The empty path is never opened or written: this constructor only stores it, and the failure
  // text stops WriteAll.
  return IniFileStore({},
                      "no folder for the settings file: neither XDG_CONFIG_HOME nor HOME "
                      "names an absolute folder, and user " +
                          std::to_string(::getuid()) + " has no home in the user database");
}

void IniFileStore::WriteAll(std::span<const StoredText> texts) {
  if (!readFailure_.empty()) {
    throw std::runtime_error("the settings are not saved, so that nothing is lost: " +
                             readFailure_);
  }
  // The edits go to a copy, so when ReplaceFile throws, doc_ still holds the values from before
  // the call.
  IniDocument next = doc_;
  for (const StoredText& t : texts) {
    if (t.text) {
      next.Set(t.section, t.key, *t.text);
    } else {
      next.Remove(t.section, t.key);
    }
  }
  ReplaceFile(file_, next.Text());
  doc_ = std::move(next);
}

}  // namespace lv
