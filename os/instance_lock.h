// The single-instance lock: one lock file per user, held with flock() for the life of the
// process that took it. The kernel drops the lock when the process ends in any way (exit,
// crash, kill), so a dead copy never leaves it stuck. The file lives in $XDG_RUNTIME_DIR (made
// when it is missing, as Qt makes it) when that is a folder of the user's own closed to
// everyone else, else in the temporary folder under a per-uid name. Taken once by the
// start-up dispatch.
//
// In a shared temporary folder anyone may plant that name first. The lock is therefore only
// taken on a regular file of the user's own that no one else can open (no link, no group or
// other access, one name): another user's file could be held locked by them to keep the
// saver from ever starting, which is worse than a second copy.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace lv {

class InstanceLock {
 public:
  // Tries to take the lock on the file; never blocks.
  explicit InstanceLock(const std::filesystem::path& file = DefaultPath());
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  // True when another running process holds the lock. A lock file that cannot be used
  // proves nothing about other copies, so it counts as no other copy.
  bool AnotherCopyRuns() const { return anotherCopy_; }
  // Why no lock could be taken, or empty when it was (or another copy holds it): what was
  // found at the path ("the lock … is a symbolic link to …; not using it"), or the step that
  // failed and its cause.
  const std::string& Problem() const { return problem_; }

  // The lock file's path; makes a missing runtime folder (see above).
  static std::filesystem::path DefaultPath();

  // Says what holds the lock, once the start-up knows: "<pid> show" or "<pid> options" in the
  // file, then a record lock (fcntl) on its first byte, so that the kernel itself names the
  // holder's pid to --quit. Nothing when this copy does not hold the lock.
  enum class Role { kShow, kOptions };
  void Announce(Role role);

  // --quit: ends the show that holds the lock on the file with SIGTERM and waits up to `wait`
  // for it to end. Only a show is signalled, only the process the kernel names as the holder
  // of the record lock, and only when the file names that same pid; the signal goes through a
  // pidfd taken before that holder is checked once more, so a pid that is reused in between
  // is never hit.
  struct Holder {
    enum class Outcome {
      kNone,       // no copy holds the lock
      kEnded,      // the show ended
      kStillRuns,  // the show was signalled and still runs after `wait`
      kOptions,    // the options dialog holds it: left alone
      kUnnamed,    // held, but not by a process the file and the kernel both name
    } outcome;
    pid_t pid;  // the holder, for kEnded, kStillRuns and kOptions
  };
  static Holder EndHolder(const std::filesystem::path& file, std::chrono::milliseconds wait);

  // What the file says of its holder, read strictly: a pid of digits alone, in range, a role.
  struct Named {
    pid_t pid;
    Role role;
  };
  static std::optional<Named> ReadNamed(std::string_view text);

 private:
  // Opens and locks the file; why it is not used, or empty.
  std::string Take(const std::filesystem::path& file);

  int fd_ = -1;
  bool anotherCopy_ = false;
  std::string problem_;
};

}  // namespace lv
