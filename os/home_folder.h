// The user database, as the per-user files and their messages need it. HomeFolder: the user's
// home, for the per-user files: $HOME when it names an absolute path, else the home of the
// user's entry in the user database (a service started without a login shell often has no
// HOME), else nothing, and then nothing of the user's may be stored anywhere. UserName: the
// name of a user's entry; OwnerWords: "user 1001 (bob)", printable, for a message about a file
// that user owns.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>

namespace lv {

std::optional<std::filesystem::path> HomeFolder();
std::optional<std::string> UserName(uid_t uid);
std::string OwnerWords(uid_t uid);

}  // namespace lv
