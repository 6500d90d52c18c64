// The new bytes of a file while they are written: a file in the target's folder that has no
// name (O_TMPFILE) until it is complete and on disk, and then gets one only for the instant
// before it is renamed over the target. A kill -9, which no clean-up survives, can leave a
// temporary name behind only inside that instant (or, on a file system without unnamed files,
// where the file is named "<target>.tmp-XXXXXX" from the start, at any moment), and the next
// replacement of the same target removes what an earlier one left.
//
// Every failure throws std::runtime_error naming the step, the target and the cause; the
// destructor then closes the file and removes its name, so nothing is left on any failure.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace lv {

class PendingFile {
 public:
  // target: an absolute path. The file starts private to the user (0600).
  explicit PendingFile(const std::filesystem::path& target);
  ~PendingFile();
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;

  int Fd() const { return fd_; }
  // Gives the file the group, where the user may (a member of it, or root), then the
  // permission bits. The group is a courtesy: one the user may not give (EPERM, or EINVAL for
  // a group this user namespace does not know) is not given, and the group bits then grant no
  // more than the other bits do, so that the group the file gets instead gains nothing.
  void GiveAccess(unsigned mode, std::optional<gid_t> group);
  // Flushes, names, closes and renames the file over the target, in that order; `beforeRename`
  // runs just before the rename, and what it throws leaves the target as it was.
  void Commit(const std::function<void()>& beforeRename = {});

  // Removes the temporary files of this target that killed writers left behind. There is one
  // writer at a time (the single-instance lock), so none of them is still being written.
  static void RemoveLeftovers(const std::filesystem::path& target);

 private:
  void GiveName();

  std::filesystem::path target_;
  std::string name_;  // empty while the file has none
  int fd_ = -1;
  bool committed_ = false;
};

// "cannot <step> <file>: <cause>". Pass errno as it was when the step failed: any clean-up
// that runs as the exception leaves (close, unlink) may change it.
std::runtime_error FileFailure(std::string_view step, const std::filesystem::path& file, int cause);

}  // namespace lv
