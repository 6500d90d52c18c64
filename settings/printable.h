// Text from a settings file or the environment made safe to print on a terminal: control
// bytes (C0, DEL, the C1 range in UTF-8) and bytes that are not UTF-8 become \xHH, a backslash
// becomes \\, and everything else (Japanese folder names included) stays as it is. Every
// diagnostic that quotes a stored text or a path goes through it, so a crafted file cannot
// move the cursor, retitle the terminal or hide the rest of the line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lv {

std::string Printable(std::string_view text);

// How many characters of a stored text a diagnostic shows: enough to recognise any value a
// person typed, while a megabyte of junk still gives one readable line.
inline constexpr std::size_t kQuotedLength = 60;

// A stored text for a diagnostic line: printable, in double quotes, and when it prints longer
// than kQuotedLength characters cut there (never inside a character or an escape), marked
// with "…" and followed by the text's whole size: "xxx…" (1048576 bytes).
std::string QuotedValue(std::string_view text);

}  // namespace lv
