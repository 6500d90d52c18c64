// An INI text in memory: sections of key=value lines. Parsing keeps every line it does not
// understand (comments, other sections, other keys) so that writing one key back never loses
// anything else the file held. Section and key names match without regard to ASCII case, as
// INI files conventionally do ("[option]" and "o4=" are the dialog's own); a UTF-8 byte-order
// mark and LF, CRLF or CR line ends (mixed, too) are read. Text() gives back every byte that
// Set has not changed: each line keeps its own line end, and the last one its lack of one.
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
  // at the end of the document when it is missing). A key already holding the value is left
  // alone; a replaced value keeps its line's key as written, the blanks around it and the line
  // end; an added line ends as the document's first line does (LF when none has ended yet).
  // A name or value that would change the shape of the file (an empty key, a line break, '='
  // in a key, ']' in a section name) throws std::invalid_argument and changes nothing.
  void Set(std::string_view section, std::string_view key, std::string_view value);
  // Takes every line of the key out of its section; the other lines stay as they are (a last
  // line without a line end leaves its lack of one to the line before it). A key that is not
  // there changes nothing.
  void Remove(std::string_view section, std::string_view key);

  std::string Text() const;

 private:
  enum class Kind { kOther, kHeader, kEntry };
  struct Line {
    std::string text;     // the line as it stands in the file, without its line end
    std::string end;      // "\n", "\r\n", "\r", or "" for a last line without one
    std::string section;  // the section the line belongs to
    Kind kind;
    std::string key;  // the key of an entry
  };
  // Puts a new line before lines_[at], ending it with lineEnd_; a line put after a last line
  // without a line end gives that line one and becomes the last line without one.
  void Insert(std::size_t at, Line line);

  std::vector<Line> lines_;
  bool byteOrderMark_ = false;
  std::string lineEnd_ = "\n";  // the document's first, for the lines Set adds
};

}  // namespace lv
