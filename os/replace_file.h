// Replacing a file's bytes so that every reader, and a crash or a kill at any moment, sees
// either the old bytes or the new ones, never a mix: the new bytes go to a file of their own
// in the same folder (os/pending_file.h), flushed to disk and renamed over the old file, and
// the folder is flushed so that the rename itself survives a power cut. A symbolic link
// (dotfile managers keep them) stays a link: its final target is what is replaced, in the
// target's folder. The file keeps its mode and, where the user may give it, its group
// (os/pending_file.h); a new file is private to the user (0600). Missing folders on the way
// are made.
//
// Throws std::runtime_error naming the file, the step (making a folder, which it names too;
// making the temporary file; keeping the group or the mode; writing; syncing to disk; naming;
// renaming) and its cause; the old file is then untouched and no temporary file is left.
#pragma once

#include <filesystem>
#include <string_view>

namespace lv {

void ReplaceFile(const std::filesystem::path& file, std::string_view bytes);

// Where the bytes of a name end up: its final target when it is a symbolic link (a chain of
// them followed to the end, relative targets taken from each link's own folder), else itself.
std::filesystem::path FinalTarget(const std::filesystem::path& file);

}  // namespace lv
