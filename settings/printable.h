// Text from a settings file or the environment made safe to print on a terminal: control
// bytes (C0, DEL, the C1 range in UTF-8) and bytes that are not UTF-8 become \xHH, a backslash
// becomes \\, and everything else (Japanese folder names included) stays as it is. Every
// diagnostic that quotes a stored text or a path goes through it, so a crafted file cannot
// move the cursor, retitle the terminal or hide the rest of the line.
#pragma once

#include <string>
#include <string_view>

namespace lv {

std::string Printable(std::string_view text);

}  // namespace lv
