#include "os/small_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <utility>

#include "os/descriptor.h"
#include "os/file_kind.h"

namespace lv {

namespace {

SmallFile Refused(std::string why) { return {SmallFile::Status::kRefused, {}, std::move(why)}; }

std::string WhyNotRegular(mode_t mode) {
  return "it is " + std::string(FileKind(mode)) + ", not a regular file";
}

std::string TooLarge(std::size_t limit) {
  return "it is larger than " + std::to_string(limit) + " bytes, far more than settings take";
}

}  // namespace

SmallFile ReadSmallFile(const std::filesystem::path& file, std::size_t limit) {
  // Looked at before it is opened: opening a device can already do something (rewind a
  // tape, raise a modem line), and opening a FIFO for reading waits for a writer.
  struct stat seen {};
  if (::stat(file.c_str(), &seen) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return {SmallFile::Status::kMissing, {}, {}};
    return Refused(std::strerror(errno));
  }
  if (!S_ISREG(seen.st_mode)) return Refused(WhyNotRegular(seen.st_mode));
  if (static_cast<std::uintmax_t>(seen.st_size) > limit) return Refused(TooLarge(limit));

  // Between the look and the open the name may have been pointed elsewhere: the open cannot
  // block, and what was opened is checked again.
  const Descriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.Get() < 0) {
    if (errno == ENOENT) return {SmallFile::Status::kMissing, {}, {}};
    return Refused(std::strerror(errno));
  }
  struct stat opened {};
  if (::fstat(fd.Get(), &opened) != 0) return Refused(std::strerror(errno));
  if (!S_ISREG(opened.st_mode)) return Refused(WhyNotRegular(opened.st_mode));

  // One byte past the limit shows a file that grew after the look.
  std::string bytes(
      std::min<std::uintmax_t>(static_cast<std::uintmax_t>(opened.st_size), limit) + 1, '\0');
  std::size_t used = 0;
  for (;;) {
    if (used == bytes.size()) {
      if (used > limit) return Refused(TooLarge(limit));
      bytes.resize(std::min(bytes.size() * 2, limit + 1));
    }
    const ssize_t n = ::read(fd.Get(), bytes.data() + used, bytes.size() - used);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Refused(std::strerror(errno));
    if (n == 0) break;
    used += static_cast<std::size_t>(n);
  }
  bytes.resize(used);
  return {SmallFile::Status::kRead, std::move(bytes), {}};
}

}  // namespace lv
