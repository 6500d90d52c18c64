// Replacing a file's bytes so that every reader, and a crash or a kill at any moment, sees
// either the old bytes or the new ones, never a mix: the new bytes go to a file of their own
// in the same folder (os/pending_file.h), flushed to disk and renamed over the old file, and
// the folder is flushed so that the rename itself survives a power cut. A symbolic link
// (dotfile managers keep them) stays a link: its final target is what is replaced, in the
// target's folder. The file keeps its mode and, where the user may give it, its group
// (os/pending_file.h); a new file is private to the user (0600). Missing folders on the way
// are made, but never where a link leads.
//
// Only the user's own files are written, whoever set HOME: the path is walked one name at a
// time, each name looked at without following it, and refused when a folder on the way
// belongs to anyone but the user or root (for root: to anyone but root), or is open to
// everyone's writes without the sticky bit; when a link on the way belongs to anyone but the
// user or root; when the final link or the file itself belongs to anyone but the user. So
// sudo with another user's HOME never writes through a link that user planted.
//
// Throws std::runtime_error naming the file, the step (making a folder, which it names too;
// making the temporary file; keeping the group or the mode; writing; syncing to disk; naming;
// renaming) and its cause, or the name refused and why; the old file is then untouched and no
// temporary file is left.
#pragma once

#include <sys/types.h>
#include <time.h>

#include <filesystem>
#include <stdexcept>
#include <string_view>

namespace lv {

// A file as it was read (its final target): which file, how long, when written or changed.
// Missing files are all the same version.
struct FileVersion {
  bool exists = false;
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{}, changed{};
  bool operator==(const FileVersion& other) const;
};
FileVersion VersionOf(const std::filesystem::path& file);

// Thrown when the file is no longer the version it was read as: another program wrote it
// in the meantime, and the new bytes, made from the old, would lose what it wrote.
class FileChanged : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// `expected`: the version the bytes were made from; checked just before the rename, and
// FileChanged thrown (nothing written) when the file is another one by then.
void ReplaceFile(const std::filesystem::path& file, std::string_view bytes,
                 const FileVersion* expected = nullptr);

}  // namespace lv
