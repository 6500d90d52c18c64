// An INI text in memory: sections of key=value lines. Parsing keeps every line it does not
// understand (comments, other sections, other keys) so that writing one key back never loses
// anything else the file held. Section and key names match without regard to ASCII case, as
// INI files conventionally do ("[option]" and "o4=" are the dialog's own); a UTF-8 byte-order
// mark and LF, CRLF or CR line ends are read, and written back as they came.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lv {

// Why the bytes cannot be an INI text (UTF-16, NUL bytes), or empty when they can.
std::string_view WhyNotText(std::string_view bytes);

class IniDocument {
 public:
  static IniDocument Parse(std::string_view text);

  std::optional<std::string> Get(std::string_view section, std::string_view key) const;
  // Replaces the key's value, or adds the key at the end of its section (adding the section
  // at the end of the document when it is missing). A name or value that would change the
  // shape of the file (an empty key, a line break, '=' in a key, ']' in a section name) throws
  // std::invalid_argument and changes nothing.
  void Set(std::string_view section, std::string_view key, std::string_view value);

  std::string Text() const;

 private:
  enum class Kind { kOther, kHeader, kEntry };
  struct Line {
    std::string text;     // the line as it stands in the file, without its line end
    std::string section;  // the section the line belongs to
    Kind kind;
    std::string key;      // the key of an entry
  };
  std::vector<Line> lines_;
  bool byteOrderMark_ = false;
  std::string lineEnd_ = "\n";  // the document's first, used for every line written
};

}  // namespace lv
