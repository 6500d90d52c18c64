#include "os/home_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace lv {

namespace {

std::optional<std::filesystem::path> HomeOfUserEntry() {
  long hint = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(hint > 0 ? static_cast<std::size_t>(hint) : 1024);
  passwd entry{};
  passwd* found = nullptr;
  int rc;
  while ((rc = ::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found)) == ERANGE &&
         buffer.size() < (1u << 20)) {
    buffer.resize(buffer.size() * 2);
  }
  if (rc != 0 || !found || !entry.pw_dir || entry.pw_dir[0] != '/') return std::nullopt;
  return std::filesystem::path(entry.pw_dir);
}

}  // namespace

std::optional<std::filesystem::path> HomeFolder() {
  // A relative HOME would put the user's files under whatever folder the program started in.
  if (const char* home = std::getenv("HOME"); home && home[0] == '/') {
    return std::filesystem::path(home);
  }
  return HomeOfUserEntry();
}

}  // namespace lv
