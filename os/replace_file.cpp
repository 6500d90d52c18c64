#include "os/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "os/pending_file.h"
#include "settings/printable.h"

namespace lv {

namespace {

namespace fs = std::filesystem;

void WriteBytes(int fd, std::string_view bytes, const fs::path& target) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw FileFailure("write", target, errno);
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

// Makes the folder and the missing ones above it, as mkdir -p does, so that a failure names the
// folder that could not be made and its own cause rather than the next step, which would only
// find it missing. A name that exists but is no folder shows at the next step.
void MakeFolders(const fs::path& folder, const fs::path& target) {
  struct stat seen {};
  if (::stat(folder.c_str(), &seen) == 0) {
    if (S_ISDIR(seen.st_mode)) return;
    errno = ENOTDIR;
  } else if (errno == ENOENT && folder.parent_path() != folder) {
    MakeFolders(folder.parent_path(), target);
    if (::mkdir(folder.c_str(), 0777) == 0 || errno == EEXIST) return;
  }
  const int cause = errno;
  throw FileFailure("make the folder " + Printable(folder.string()) + " for", target, cause);
}

void FlushFolder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  // The rename has happened: every reader already sees the new bytes, so the replacement has
  // succeeded as far as anyone can tell. A folder that cannot be flushed (an I/O error) only
  // risks the old file coming back after a power cut, which no message now could undo.
  (void)::fsync(fd);
  ::close(fd);
}

}  // namespace

fs::path FinalTarget(const fs::path& file) {
  fs::path name = file;
  for (int hops = 0; hops < 40; ++hops) {  // the kernel's own limit on a chain of links
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(name, error))) return name;
    const fs::path target = fs::read_symlink(name, error);
    if (error) return name;
    name = target.is_absolute() ? target : name.parent_path() / target;
  }
  return name;
}

void ReplaceFile(const fs::path& file, std::string_view bytes) {
  const fs::path target = fs::absolute(FinalTarget(file));
  const fs::path folder = target.parent_path();
  MakeFolders(folder, target);
  PendingFile::RemoveLeftovers(target);

  unsigned mode = S_IRUSR | S_IWUSR;
  std::optional<gid_t> group;
  if (struct stat old{}; ::stat(target.c_str(), &old) == 0) {
    mode = old.st_mode & 07777;
    group = old.st_gid;
  }

  PendingFile pending(target);
  pending.GiveAccess(mode, group);
  WriteBytes(pending.Fd(), bytes, target);
  pending.Commit();
  FlushFolder(folder);
}

}  // namespace lv
