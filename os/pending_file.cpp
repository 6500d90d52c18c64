#include "os/pending_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <stdexcept>

#include "settings/printable.h"

namespace lv {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kTempMark = ".tmp-";
constexpr std::size_t kTempSuffix = 6;  // the length of mkostemp's XXXXXX

std::string TempPrefix(const fs::path& target) { return target.string() + std::string(kTempMark); }

std::string RandomSuffix() {
  static constexpr char kLetters[] =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::random_device source;
  std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
  std::string suffix(kTempSuffix, 'x');
  for (char& c : suffix) c = kLetters[pick(source)];
  return suffix;
}

}  // namespace

std::runtime_error FileFailure(std::string_view step, const fs::path& file, int cause) {
  return std::runtime_error("cannot " + std::string(step) + " " + Printable(file.string()) + ": " +
                            std::strerror(cause));
}

PendingFile::PendingFile(const fs::path& target) : target_(target) {
  fd_ = ::open(target.parent_path().c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (fd_ < 0) {
    // No unnamed files here (an older or a network file system): named from the start.
    name_ = TempPrefix(target) + std::string(kTempSuffix, 'X');
    fd_ = ::mkostemp(name_.data(), O_CLOEXEC);
    if (fd_ < 0) {
      name_.clear();
      throw FileFailure("make a temporary file beside", target, errno);
    }
  }
}

void PendingFile::GiveAccess(unsigned mode, std::optional<gid_t> group) {
  // The group first: a change of group may clear a set-group-ID bit that the mode then sets.
  if (group && ::fchown(fd_, static_cast<uid_t>(-1), *group) != 0) {
    if (errno != EPERM && errno != EINVAL) throw FileFailure("keep the group of", target_, errno);
    mode = (mode & ~070u) | ((mode & 07u) << 3);
  }
  if (::fchmod(fd_, static_cast<mode_t>(mode)) != 0) {
    throw FileFailure("keep the mode of", target_, errno);
  }
}

PendingFile::~PendingFile() {
  if (fd_ >= 0) ::close(fd_);
  if (!committed_ && !name_.empty()) ::unlink(name_.c_str());
}

void PendingFile::GiveName() {
  // Linking through /proc needs no privilege, unlike linkat's AT_EMPTY_PATH.
  const std::string self = "/proc/self/fd/" + std::to_string(fd_);
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = TempPrefix(target_) + RandomSuffix();
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      name_ = std::move(name);
      return;
    }
    if (errno != EEXIST) break;
  }
  throw FileFailure("name the new contents of", target_, errno);
}

void PendingFile::Commit(const std::function<void()>& beforeRename) {
  if (::fsync(fd_) != 0) throw FileFailure("sync to disk the new contents of", target_, errno);
  if (name_.empty()) GiveName();
  const int fd = fd_;
  fd_ = -1;  // closed (or lost) whatever close answers: never closed twice
  // A network file system may report a failed write only here.
  if (::close(fd) != 0) throw FileFailure("write", target_, errno);
  if (beforeRename) beforeRename();
  if (::rename(name_.c_str(), target_.c_str()) != 0) {
    throw FileFailure("rename the new contents over", target_, errno);
  }
  committed_ = true;
}

void PendingFile::RemoveLeftovers(const fs::path& target) {
  const std::string prefix = target.filename().string() + std::string(kTempMark);
  std::error_code error;
  for (fs::directory_iterator it(target.parent_path(), error), end; !error && it != end;
       it.increment(error)) {
    const fs::path& path = it->path();
    const std::string name = path.filename().string();
    if (name.size() != prefix.size() + kTempSuffix || !name.starts_with(prefix)) continue;
    // Only the user's own plain files: a shared folder may hold anyone's.
    struct stat seen {};
    if (::lstat(path.c_str(), &seen) == 0 && S_ISREG(seen.st_mode) && seen.st_uid == ::geteuid()) {
      ::unlink(path.c_str());
    }
  }
}

}  // namespace lv
