#include "os/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "settings/printable.h"

namespace lv {

namespace {

// Why the opened lock file is not one only this user can hold, or empty when it is.
std::string WhyNotPrivate(int fd) {
  struct stat seen {};
  if (::fstat(fd, &seen) != 0) return std::strerror(errno);
  if (!S_ISREG(seen.st_mode)) return "it is not a regular file";
  if (seen.st_uid != ::geteuid()) return "it belongs to user " + std::to_string(seen.st_uid);
  if ((seen.st_mode & (S_IRWXG | S_IRWXO)) != 0) return "others may open it";
  if (seen.st_nlink != 1) return "it has another name";
  return {};
}

// The runtime folder as the XDG rules want it: the user's own, closed to everyone else. A
// missing one is made as Qt makes it (one mkdir, 0700) the first time anything asks for it:
// otherwise a first copy would lock in the temporary folder, Qt would then make the runtime
// folder, and a second copy would lock there and run beside the first.
bool IsPrivateRuntimeFolder(const char* path) {
  if (::mkdir(path, S_IRWXU) != 0 && errno != EEXIST) return false;
  struct stat seen {};
  return ::stat(path, &seen) == 0 && S_ISDIR(seen.st_mode) && seen.st_uid == ::geteuid() &&
         (seen.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

}  // namespace

InstanceLock::InstanceLock(const std::filesystem::path& file) {
  const auto refuse = [&](const std::string& why) {
    problem_ = "no single-copy lock in " + Printable(file.string()) + ": " + why;
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  };
  // O_NOFOLLOW: in a shared temporary folder the name could be a planted link.
  fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY,
               0600);
  if (fd_ < 0) {
    refuse(errno == ELOOP ? "it is a symbolic link" : std::strerror(errno));
    return;
  }
  if (const std::string why = WhyNotPrivate(fd_); !why.empty()) {
    refuse(why);
    return;
  }
  int rc;
  do {
    rc = ::flock(fd_, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    anotherCopy_ = errno == EWOULDBLOCK;
    if (anotherCopy_) {
      ::close(fd_);
      fd_ = -1;
    } else {
      refuse(std::strerror(errno));
    }
  }
}

InstanceLock::~InstanceLock() {
  if (fd_ >= 0) ::close(fd_);  // closing the only descriptor releases the lock
}

std::filesystem::path InstanceLock::DefaultPath() {
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR");
      runtime && runtime[0] == '/' && IsPrivateRuntimeFolder(runtime)) {
    return std::filesystem::path(runtime) / "lumivane.lock";
  }
  std::error_code ignored;
  std::filesystem::path temp = std::filesystem::temp_directory_path(ignored);
  if (temp.empty()) temp = "/tmp";
  return temp / ("lumivane-" + std::to_string(::getuid()) + ".lock");
}

}  // namespace lv
