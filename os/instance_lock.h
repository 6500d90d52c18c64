// The single-instance lock: one lock file per user, held with flock() for the life of the
// process that took it. The kernel drops the lock when the process ends in any way (exit,
// crash, kill), so a dead copy never leaves it stuck. The file lives in $XDG_RUNTIME_DIR,
// else in the temporary folder under a per-uid name. Taken once by the start-up dispatch.
#pragma once

#include <filesystem>

namespace lv {

class InstanceLock {
 public:
  // Tries to take the lock on the file; never blocks.
  explicit InstanceLock(const std::filesystem::path& file = DefaultPath());
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  // True when another running process holds the lock. A lock file that cannot be opened
  // proves nothing about other copies, so it counts as no other copy.
  bool AnotherCopyRuns() const { return anotherCopy_; }

  static std::filesystem::path DefaultPath();

 private:
  int fd_ = -1;
  bool anotherCopy_ = false;
};

}  // namespace lv
