/*
 * Matches a mode's type bits in turn, ignoring the permission bits, so 0100644 and 0100600 both
 * give "a regular file".
 */
#include "os/file_kind.h"

#include <sys/stat.h>

namespace lv {

std::string_view FileKind(mode_t mode) {
  if (S_ISREG(mode)) return "a regular file";
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISLNK(mode)) return "a symbolic link";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "an unknown kind of file";
}

}  // namespace lv
