// What a name holds, in the words of a message: "a folder", "a FIFO", "a symbolic link"
// (from lstat), and so on. For the refusals of the settings file and of the lock, which say
// what they found in place of a regular file.
#pragma once

#include <sys/types.h>

#include <string_view>

namespace lv {

std::string_view FileKind(mode_t mode);

}  // namespace lv
