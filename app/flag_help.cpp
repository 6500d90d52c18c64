#include "app/flag_help.h"

#include <sstream>
#include <string_view>

#include "app/flag_table.h"

namespace lv {

namespace {

constexpr std::string_view kUsage =
    "Usage: lumivane [flags]\n"
    "       lumivane /S | /P\n"
    "       lumivane\n"
    "With flags, the show for the Linux screen-saver hosts: drawn on the host's\n"
    "window (--root, --window-id), in a window of its own (--window; Esc, q or\n"
    "closing it ends it), or else (--fullscreen) full screen on every monitor until\n"
    "a click or a key, one copy at a time.\n"
    "A setting's flag always wins. A setting without its flag comes from the options\n"
    "dialog's settings file (~/.config/Lumivane2.ini), and where the file has none,\n"
    "from the saver's own default below; --no-settings-file leaves the file out.\n"
    "Every flag may also be written with one dash (-root, -shells 50).\n"
    "Without flags: /S runs the show full screen until a click, /P ends at once, and\n"
    "no argument (or any other) opens the options dialog.\n"
    "\n"
    "Flags:\n";

constexpr std::size_t kWidth = 80;
constexpr std::size_t kHelpColumn = 28;

// The sentence from `column` on, in lines of at most kWidth columns; the lines after the first
// start at the help column. A word longer than a line stands alone on it.
void Wrapped(std::ostream& out, std::string_view sentence, std::size_t column) {
  std::istringstream words{std::string(sentence)};
  std::size_t at = column;
  bool first = true;
  for (std::string word; words >> word;) {
    if (!first && at + 1 + word.size() > kWidth) {
      out << '\n' << std::string(kHelpColumn, ' ');
      at = kHelpColumn;
      first = true;
    }
    if (!first) {
      out << ' ';
      ++at;
    }
    out << word;
    at += word.size();
    first = false;
  }
  out << '\n';
}

}  // namespace

std::string HelpText() {
  std::ostringstream out;
  out << kUsage;
  for (const FlagDoc& f : Flags()) {
    std::string name = "  --" + f.name;
    // A value that may be left out comes in brackets already.
    if (!f.valueName.empty())
      name += f.valueName.starts_with('[') ? " " + f.valueName : " <" + f.valueName + ">";
    out << name;
    if (name.size() + 2 > kHelpColumn) {
      out << '\n' << std::string(kHelpColumn, ' ');
    } else {
      out << std::string(kHelpColumn - name.size(), ' ');
    }
    Wrapped(out, f.help, kHelpColumn);
  }
  return out.str();
}

}  // namespace lv
