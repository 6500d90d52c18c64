#include "os/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "os/pending_file.h"

namespace lv {

namespace {

namespace fs = std::filesystem;

void WriteBytes(int fd, std::string_view bytes, const fs::path& target) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw FileFailure("write", target);
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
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
  std::error_code ignored;  // a folder that could not be made shows in the next step
  fs::create_directories(folder, ignored);
  PendingFile::RemoveLeftovers(target);

  unsigned mode = S_IRUSR | S_IWUSR;
  if (struct stat old {}; ::stat(target.c_str(), &old) == 0) mode = old.st_mode & 07777;

  PendingFile pending(target, mode);
  WriteBytes(pending.fd(), bytes, target);
  pending.Commit();
  FlushFolder(folder);
}

}  // namespace lv
