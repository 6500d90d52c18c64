/*
 * Replaces a file by resolving its path, filling a temporary file in the folder found and renaming
 * that over the target. Walk takes the path one name at a time from the root, holding the current
 * folder open, so that links are expanded and owners checked here and not by the kernel.
 * ReplaceFile passes the resolved place to PendingFile, and a FileVersion given as expected stops
 * the rename when the file no longer matches it.
 */
#include "os/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "os/home_folder.h"
#include "os/pending_file.h"
#include "settings/printable.h"

namespace lv {

namespace {

namespace fs = std::filesystem;

constexpr int kMostLinks = 40;  // the kernel's own limit on a chain of links

// write may take only part of the bytes, so each pass drops what was taken and goes on with the
// rest; a call interrupted by a signal is repeated.
void WriteBytes(int fd, std::string_view bytes, const fs::path& target) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw FileFailure("write", target, errno);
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

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  void Reset(int fd) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }
  int Get() const { return fd_; }

 private:
  int fd_;
};

// Whom a folder or a link on the way may belong to: the user, or root, whose files every
// user already trusts; for root, root alone.
bool TrustedOwner(uid_t owner) { return owner == 0 || owner == ::geteuid(); }

// The folder and the name the new bytes go to, every name on the way checked (see the header).
struct Place {
  fs::path folder;
  std::string name;
};

class Walk {
 public:
  explicit Walk(const fs::path& file) : file_(file) {}

  // names is a stack of what is still to be resolved; folder and folderFd stand for the same
  // folder and must change together. No link's name ever enters folder, because a link is replaced
  // by the names of its target.
  Place To() {
    std::vector<std::string> names = Names(fs::absolute(file_));
    Descriptor folderFd(OpenFolder("/"));
    fs::path folder = "/";
    int links = 0;
    bool throughLink = false;
    while (!names.empty()) {
      const std::string name = names.back();
      names.pop_back();
      if (name.empty() || name == ".") continue;
      if (name == "..") {
        // Since folder holds no links, dropping its last name gives the real parent; the parent of
        // / is / again.
        folder = folder.parent_path();
        folderFd.Reset(OpenFolder(folder));
        continue;
      }
      // Worked out anew for each name: a final link pushes its target's names, and the last of
      // those is then the final one.
      const bool last = names.empty();
      const fs::path here = folder / name;
      struct stat seen {};
      if (::fstatat(folderFd.Get(), name.c_str(), &seen, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno != ENOENT)
          throw FileFailure("look at " + Printable(here.string()) + " for", file_, errno);
        if (last) return {folder, name};
        if (throughLink)
          Refuse("the folder " + Printable(here.string()) +
                 " is missing where a link leads; making no folder through a link");
        // EEXIST means another process made the folder in between. Either way the second look
        // fills seen, so the entry goes through the same checks as one that was there before.
        if (::mkdirat(folderFd.Get(), name.c_str(), 0777) != 0 && errno != EEXIST)
          throw FileFailure("make the folder " + Printable(here.string()) + " for", file_, errno);
        if (::fstatat(folderFd.Get(), name.c_str(), &seen, AT_SYMLINK_NOFOLLOW) != 0)
          throw FileFailure("look at " + Printable(here.string()) + " for", file_, errno);
      }
      if (S_ISLNK(seen.st_mode)) {
        // A link in the final place must be the user's own; one on the way may also be root's.
        if (last ? seen.st_uid != ::geteuid() : !TrustedOwner(seen.st_uid))
          Refuse("the link " + Printable(here.string()) + " belongs to " + OwnerWords(seen.st_uid));
        // The 40th link is still followed and the 41st fails with ELOOP, which also ends links
        // that lead in a circle.
        if (++links > kMostLinks) throw FileFailure("follow the links to", file_, ELOOP);
        const fs::path target = ReadLink(folderFd.Get(), name, here);
        // With f left to resolve and a link to b/c, the stack becomes f, c, b, so b comes next,
        // then c, then f.
        for (std::string& n : Names(target)) names.push_back(std::move(n));
        // A relative target goes on from the folder that holds the link, so only an absolute one
        // starts again at the root.
        if (target.is_absolute()) {
          folder = "/";
          folderFd.Reset(OpenFolder(folder));
        }
        throughLink = true;
        continue;
      }
      if (last) {
        if (seen.st_uid != ::geteuid())
          Refuse(Printable(here.string()) + " belongs to " + OwnerWords(seen.st_uid));
        return {folder, name};
      }
      if (!S_ISDIR(seen.st_mode))
        throw FileFailure("open the folder " + Printable(here.string()) + " for", file_, ENOTDIR);
      if (!TrustedOwner(seen.st_uid))
        Refuse("the folder " + Printable(here.string()) + " belongs to " + OwnerWords(seen.st_uid));
      // Mode 0777 is refused but 1777 passes: the sticky bit keeps other users from renaming or
      // removing entries they do not own.
      if ((seen.st_mode & S_IWOTH) != 0 && (seen.st_mode & S_ISVTX) == 0)
        Refuse("the folder " + Printable(here.string()) + " may be changed by anyone");
      // openat runs before Reset closes the descriptor it starts from. O_NOFOLLOW with O_DIRECTORY
      // makes it fail if the name has become a link since it was looked at.
      folderFd.Reset(
          ::openat(folderFd.Get(), name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
      if (folderFd.Get() < 0)
        throw FileFailure("open the folder " + Printable(here.string()) + " for", file_, errno);
      folder = here;
    }
    // Reached when no file name is left, as for / or a path that ends in a slash or in "..".
    throw FileFailure("replace", file_, EISDIR);
  }

 private:
  // The path's names, the first one last, so that a link's names go on top.
  static std::vector<std::string> Names(const fs::path& path) {
    std::vector<std::string> names;
    for (const auto& part : path.relative_path()) names.push_back(part.string());
    return {names.rbegin(), names.rend()};
  }

  int OpenFolder(const fs::path& folder) const {
    const int fd = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
      throw FileFailure("open the folder " + Printable(folder.string()) + " for", file_, errno);
    return fd;
  }

  fs::path ReadLink(int folderFd, const std::string& name, const fs::path& here) const {
    std::string target(PATH_MAX, '\0');
    const ssize_t got = ::readlinkat(folderFd, name.c_str(), target.data(), target.size());
    if (got < 0)
      throw FileFailure("read the link " + Printable(here.string()) + " for", file_, errno);
    // readlinkat writes no terminating null, so its count alone gives the length.
    target.resize(static_cast<std::size_t>(got));
    return target;
  }

  [[noreturn]] void Refuse(const std::string& why) const {
    throw std::runtime_error("not writing " + Printable(file_.string()) + ": " + why +
                             "; only the user's own files are written");
  }

  fs::path file_;
};

}  // namespace

bool FileVersion::operator==(const FileVersion& other) const {
  const auto same = [](const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
  };
  // Two missing files are equal, whatever their other fields hold; a missing and an existing one
  // differ.
  if (!exists || !other.exists) return exists == other.exists;
  // The inode tells a file that was renamed into place from the old one, and the change time moves
  // even when the modification time is set back.
  return device == other.device && inode == other.inode && size == other.size &&
         same(modified, other.modified) && same(changed, other.changed);
}

FileVersion VersionOf(const fs::path& file) {
  struct stat seen {};
  // Whatever makes stat fail, the file counts as missing.
  if (::stat(file.c_str(), &seen) != 0) return {};
  return {true, seen.st_dev, seen.st_ino, seen.st_size, seen.st_mtim, seen.st_ctim};
}

void ReplaceFile(const fs::path& file, std::string_view bytes, const FileVersion* expected) {
  const Place place = Walk(file).To();
  const fs::path target = place.folder / place.name;
  PendingFile::RemoveLeftovers(target);

  unsigned mode = S_IRUSR | S_IWUSR;
  std::optional<gid_t> group;
  if (struct stat old{}; ::lstat(target.c_str(), &old) == 0) {
    // Keeps the permission bits and drops the file type: 0100640 becomes 0640. A new file stays at
    // 0600.
    mode = old.st_mode & 07777;
    group = old.st_gid;
  }

  PendingFile pending(target);
  pending.GiveAccess(mode, group);
  WriteBytes(pending.Fd(), bytes, target);
  // Compared once the new bytes are on disk, right before the rename, so that a change made during
  // the writing is noticed too. A null expected replaces the file whatever it holds.
  pending.Commit([&] {
    if (expected && !(VersionOf(target) == *expected))
      throw FileChanged(Printable(file.string()) + " changed while it was read");
  });
  FlushFolder(place.folder);
}

}  // namespace lv
