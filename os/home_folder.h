// The user's home folder, for the per-user files: $HOME when it names an absolute path, else
// the home of the user's entry in the user database (a service started without a login shell
// often has no HOME), else nothing, and then nothing of the user's may be stored anywhere.
#pragma once

#include <filesystem>
#include <optional>

namespace lv {

std::optional<std::filesystem::path> HomeFolder();

}  // namespace lv
