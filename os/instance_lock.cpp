#include "os/instance_lock.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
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

constexpr std::string_view kShowWord = "show";
constexpr std::string_view kOptionsWord = "options";

// The record lock on the first byte: taken by the holder once it has named itself, asked for
// by --quit (F_GETLK names the process that holds it).
struct flock FirstByte(short type) {
  struct flock range {};
  range.l_type = type;
  range.l_whence = SEEK_SET;
  range.l_start = 0;
  range.l_len = 1;
  return range;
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
  if (rc == 0) return {};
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

// The file's words are written before the record lock is taken, so a holder that --quit
// finds by the record lock has always named itself already; one that cannot write them only
// hides from --quit.
void InstanceLock::Announce(Role role) {
  if (fd_ < 0) return;
  const std::string words = std::to_string(::getpid()) + " " +
                            std::string(role == Role::kShow ? kShowWord : kOptionsWord) + "\n";
  if (::ftruncate(fd_, 0) != 0 ||
      ::pwrite(fd_, words.data(), words.size(), 0) != static_cast<ssize_t>(words.size()))
    return;
  struct flock range = FirstByte(F_WRLCK);
  (void)::fcntl(fd_, F_SETLK, &range);
}

std::optional<InstanceLock::Named> InstanceLock::ReadNamed(std::string_view text) {
  const std::size_t digits = text.find_first_not_of("0123456789");
  if (digits == 0 || digits == std::string_view::npos || digits > 10 || text[digits] != ' ')
    return std::nullopt;
  const long long pid = std::stoll(std::string(text.substr(0, digits)));
  if (pid < 1 || pid > std::numeric_limits<pid_t>::max()) return std::nullopt;
  const std::string_view role = text.substr(digits + 1);
  if (role == std::string(kShowWord) + "\n") return Named{static_cast<pid_t>(pid), Role::kShow};
  if (role == std::string(kOptionsWord) + "\n")
    return Named{static_cast<pid_t>(pid), Role::kOptions};
  return std::nullopt;
}

namespace {

bool Held(int fd) {
  if (::flock(fd, LOCK_SH | LOCK_NB) == 0) {
    ::flock(fd, LOCK_UN);
    return false;
  }
  return errno == EWOULDBLOCK;
}

// The pid the kernel names as the holder of the record lock, or 0 while none holds it.
pid_t RecordHolder(int fd) {
  struct flock range = FirstByte(F_WRLCK);
  if (::fcntl(fd, F_GETLK, &range) != 0 || range.l_type == F_UNLCK) return 0;
  return range.l_pid;
}

// The holder the file names, when it is the one the kernel names.
std::optional<InstanceLock::Named> CheckedHolder(int fd, pid_t holder) {
  char text[32] = {};
  const ssize_t got = ::pread(fd, text, sizeof text - 1, 0);
  if (got <= 0) return std::nullopt;
  const auto named = InstanceLock::ReadNamed(std::string_view(text, static_cast<std::size_t>(got)));
  if (!named || named->pid != holder) return std::nullopt;
  return named;
}

// Waits for the process behind the pidfd to end, up to the deadline; whether it did.
bool EndsBy(int pidfd, std::chrono::steady_clock::time_point deadline) {
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd ended{pidfd, POLLIN, 0};
    const int rc = ::poll(&ended, 1, static_cast<int>(std::max<long long>(left.count(), 0)));
    if (rc > 0) return true;
    if (rc == 0) return false;
    if (errno != EINTR) return false;
  }
}

}  // namespace

InstanceLock::Holder InstanceLock::EndHolder(const std::filesystem::path& file,
                                             std::chrono::milliseconds wait) {
  using Outcome = Holder::Outcome;
  // Only a lock file a copy of this user's could hold: a planted one would name any process.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return {Outcome::kNone, 0};
  const auto deadline = std::chrono::steady_clock::now() + wait;
  Holder result{Outcome::kNone, 0};
  struct stat seen {};
  if (::fstat(fd, &seen) == 0 && WhatWasFound(seen, file).empty() && Held(fd)) {
    // A holder that took the lock an instant ago may not have named itself yet.
    pid_t holder = 0;
    while ((holder = RecordHolder(fd)) == 0 && Held(fd) &&
           std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const auto named = holder > 0 ? CheckedHolder(fd, holder) : std::nullopt;
    if (holder == 0 && !Held(fd)) {
      result = {Outcome::kNone, 0};
    } else if (!named) {
      result = {Outcome::kUnnamed, 0};
    } else if (named->role == Role::kOptions) {
      result = {Outcome::kOptions, holder};
    } else {
      const int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, holder, 0));
      // Still the holder with the pidfd taken: the pidfd is then that process, whatever
      // becomes of the pid.
      const bool same = pidfd >= 0 && RecordHolder(fd) == holder;
      if (!same) {
        result = {Outcome::kEnded, holder};  // it let go in between
      } else if (::syscall(SYS_pidfd_send_signal, pidfd, SIGTERM, nullptr, 0) != 0) {
        result = {errno == ESRCH ? Outcome::kEnded : Outcome::kStillRuns, holder};
      } else {
        result = {EndsBy(pidfd, deadline) ? Outcome::kEnded : Outcome::kStillRuns, holder};
      }
      if (pidfd >= 0) ::close(pidfd);
    }
  }
  ::close(fd);
  return result;
}

}  // namespace lv
