#include "os/instance_lock.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "os/file_kind.h"
#include "os/home_folder.h"
#include "settings/printable.h"

namespace lv {

namespace {

namespace fs = std::filesystem;

std::string ModeWords(mode_t mode) {
  char octal[8];
  std::snprintf(octal, sizeof octal, "%04o", static_cast<unsigned>(mode & 07777));
  return octal;
}

// What lies at the lock's path that makes it no file only this user can hold, or empty when
// it is one. seen: the opened file's fstat, or the lstat of a name that could not be opened.
std::string WhatWasFound(const struct stat& seen, const fs::path& file) {
  if (S_ISLNK(seen.st_mode)) {
    std::error_code error;
    const fs::path target = fs::read_symlink(file, error);
    return "is a symbolic link" + (error ? std::string() : " to " + Printable(target.string()));
  }
  if (!S_ISREG(seen.st_mode)) return "is " + std::string(FileKind(seen.st_mode));
  if (seen.st_uid != ::geteuid()) return "belongs to " + OwnerWords(seen.st_uid);
  if ((seen.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
    return "may be opened by others (mode " + ModeWords(seen.st_mode) + ")";
  }
  if (seen.st_nlink != 1) return "has " + std::to_string(seen.st_nlink) + " names";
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

// Writes this process's pid into the lock it holds, for --quit; a pid that cannot be written
// only hides this copy from it.
void NameHolder(int fd) {
  const std::string pid = std::to_string(::getpid()) + "\n";
  const bool named = ::ftruncate(fd, 0) == 0 &&
                     ::pwrite(fd, pid.data(), pid.size(), 0) == static_cast<ssize_t>(pid.size());
  (void)named;
}

}  // namespace

InstanceLock::InstanceLock(const std::filesystem::path& file) : problem_(Take(file)) {
  if (!problem_.empty() && fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
}

std::string InstanceLock::Take(const std::filesystem::path& file) {
  const std::string shown = Printable(file.string());
  const auto found = [&](const std::string& what) {
    return "the lock " + shown + " " + what + "; not using it";
  };
  const auto failed = [&](const char* step, int cause) {
    return std::string("cannot ") + step + " the lock " + shown + ": " + std::strerror(cause) +
           "; going on without it";
  };
  // O_NOFOLLOW: in a shared temporary folder the name could be a planted link.
  fd_ =
      ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0600);
  if (fd_ < 0) {
    // The kernel's answer hides what it found: a planted link gives ELOOP, or EACCES where
    // the folder is sticky and the link someone else's.
    const int cause = errno;
    struct stat seen {};
    if (::lstat(file.c_str(), &seen) == 0) {
      if (const std::string what = WhatWasFound(seen, file); !what.empty()) return found(what);
    }
    return failed("open", cause);
  }
  struct stat seen {};
  if (::fstat(fd_, &seen) != 0) return failed("look at", errno);
  if (const std::string what = WhatWasFound(seen, file); !what.empty()) return found(what);
  int rc;
  do {
    rc = ::flock(fd_, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc == 0) {
    NameHolder(fd_);
    return {};
  }
  if (errno != EWOULDBLOCK) return failed("take", errno);
  anotherCopy_ = true;
  ::close(fd_);
  fd_ = -1;
  return {};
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

namespace {

bool Held(int fd) {
  if (::flock(fd, LOCK_SH | LOCK_NB) == 0) {
    ::flock(fd, LOCK_UN);
    return false;
  }
  return errno == EWOULDBLOCK;
}

// The pid the holder wrote; 0 while it has not written it yet.
pid_t HolderPid(int fd) {
  char text[16] = {};
  const ssize_t got = ::pread(fd, text, sizeof text - 1, 0);
  if (got <= 0) return 0;
  return static_cast<pid_t>(std::strtol(text, nullptr, 10));
}

}  // namespace

bool InstanceLock::EndHolder(const std::filesystem::path& file, std::chrono::milliseconds wait) {
  // Only a lock file a copy of this user's could hold: a planted one would name any process.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return false;
  const auto deadline = std::chrono::steady_clock::now() + wait;
  const auto tick = std::chrono::milliseconds(10);
  bool ended = false;
  struct stat seen {};
  if (::fstat(fd, &seen) == 0 && WhatWasFound(seen, file).empty() && Held(fd)) {
    // A holder that took the lock an instant ago may not have written its pid yet.
    pid_t pid = 0;
    while ((pid = HolderPid(fd)) <= 0 && Held(fd) && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(tick);
    ended = pid > 0 && ::kill(pid, SIGTERM) == 0;
    while (ended && Held(fd) && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(tick);
  }
  ::close(fd);
  return ended;
}

}  // namespace lv
