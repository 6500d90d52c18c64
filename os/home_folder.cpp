/*
 * Looks users up in the user database through one helper, FindUserEntry, whose answer is empty
 * when the lookup fails or finds nobody. HomeFolder asks it only when HOME is no absolute path,
 * and then for the real uid.
 */
#include "os/home_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "settings/printable.h"

namespace lv {

namespace {

struct UserEntry {
  std::string name;
  std::string home;
};

std::optional<UserEntry> FindUserEntry(uid_t uid) {
  long hint = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(hint > 0 ? static_cast<std::size_t>(hint) : 1024);
  passwd entry{};
  passwd* found = nullptr;
  int rc;
  // ERANGE means the entry did not fit, so the buffer doubles, 1024 to 2048 and so on, until it
  // holds at least 1 MiB; another result ends the loop.
  while ((rc = ::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found)) == ERANGE &&
         buffer.size() < (1u << 20)) {
    buffer.resize(buffer.size() * 2);
  }
  if (rc != 0 || !found) return std::nullopt;
  // The entry's pointers lead into buffer, so both texts are copied before it is freed.
  return UserEntry{entry.pw_name ? entry.pw_name : "", entry.pw_dir ? entry.pw_dir : ""};
}

}  // namespace

std::optional<std::filesystem::path> HomeFolder() {
  // A relative HOME would put the user's files under whatever folder the program started in.
  if (const char* home = std::getenv("HOME"); home && home[0] == '/') {
    return std::filesystem::path(home);
  }
  const auto entry = FindUserEntry(::getuid());
  if (!entry || !entry->home.starts_with('/')) return std::nullopt;
  return std::filesystem::path(entry->home);
}

std::optional<std::string> UserName(uid_t uid) {
  const auto entry = FindUserEntry(uid);
  if (!entry || entry->name.empty()) return std::nullopt;
  return entry->name;
}

std::string OwnerWords(uid_t uid) {
  std::string words = "user " + std::to_string(uid);
  if (const auto name = UserName(uid)) words += " (" + Printable(*name) + ")";
  return words;
}

}  // namespace lv
