// The command line of a Windows screen saver, as the platform's screen-saver host and its
// settings page pass it: "/s" the show, "/p <HWND>" the show in the settings' preview box,
// "/c", "/c:<HWND>", "/c <HWND>" or nothing the options dialog (owned by that window when one
// is given). Upper or lower case, "-" or "/". The "/" dispatch (app/dispatch.h) decides, so
// its rules hold here too: the first two characters count, a second copy ends at once.
// A "/p" without a window handle ends at once. No Win32 here: the host checks that a handle
// names a window.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace lv {

enum class SaverCommandKind { kShow, kPreview, kOptions, kEnd, kAnotherCopyRuns };

struct SaverCommand {
  SaverCommandKind kind;
  // The preview's parent, or the dialog's owner; a handle as Windows prints it (decimal, or
  // hexadecimal after 0x).
  std::optional<std::uintptr_t> window;
};

// argumentText: what follows the program's name ("/c:1234", "/p 5678").
SaverCommand ReadSaverCommand(std::string_view argumentText, bool anotherCopyRuns);

}  // namespace lv
