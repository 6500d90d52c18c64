#include "os/ini_file_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "settings/setting_keys.h"

namespace lv {

namespace {

std::string ReadWholeFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return {};
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

[[noreturn]] void Fail(const std::string& what, const std::filesystem::path& file) {
  throw std::runtime_error("cannot " + what + " " + file.string() + ": " + std::strerror(errno));
}

void WriteAtomically(const std::filesystem::path& file, const std::string& text) {
  std::error_code ignored;
  std::filesystem::create_directories(file.parent_path(), ignored);
  std::string temp = file.string() + ".XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) Fail("create a temporary file beside", file);
  const char* data = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, data, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ::close(fd);
      ::unlink(temp.c_str());
      Fail("write", file);
    }
    data += n;
    left -= static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    ::unlink(temp.c_str());
    Fail("flush", file);
  }
  if (::rename(temp.c_str(), file.c_str()) != 0) {
    ::unlink(temp.c_str());
    Fail("replace", file);
  }
}

}  // namespace

IniFileStore::IniFileStore(std::filesystem::path file)
    : file_(std::move(file)), doc_(IniDocument::Parse(ReadWholeFile(file_))) {}

std::filesystem::path IniFileStore::DefaultPath() {
  std::filesystem::path base;
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = std::filesystem::path(home) / ".config";
  } else {
    base = ".";
  }
  return base / (std::string(kSettingsApplication) + ".ini");
}

std::optional<std::string> IniFileStore::Get(std::string_view key) const {
  return doc_.Get(kSettingsSection, key);
}

void IniFileStore::Write(std::string_view key, std::string_view text) {
  IniDocument next = doc_;
  next.Set(kSettingsSection, key, text);
  WriteAtomically(file_, next.Text());
  doc_ = std::move(next);
}

}  // namespace lv
