// Reading a small file that anything may have put in place of the expected one: only a
// regular file is read (a symbolic link to one is followed), the open never blocks (a FIFO or a
// device can stall no reader), and no more than a limit of bytes is ever held (a link to
// /dev/zero or a file of gigabytes costs nothing). Called when the settings store opens.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace lv {

struct SmallFile {
  enum class Status { kRead, kMissing, kRefused };
  Status status;
  std::string bytes;    // when read
  std::string refusal;  // when refused: why, as "it is a FIFO, not a regular file"
};

SmallFile ReadSmallFile(const std::filesystem::path& file, std::size_t limit);

}  // namespace lv
