// An INI text in memory: sections of key=value lines. Parsing keeps every line it does not
// understand (comments, other sections, other keys) so that writing one key back never loses
// anything else the file held. Keys and section names compare exactly, as they are written.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lv {

class IniDocument {
 public:
  static IniDocument Parse(std::string_view text);

  std::optional<std::string> Get(std::string_view section, std::string_view key) const;
  // Replaces the key's value, or adds the key at the end of its section (adding the section
  // at the end of the document when it is missing).
  void Set(std::string_view section, std::string_view key, std::string_view value);

  std::string Text() const;

 private:
  struct Line {
    std::string text;     // the line as it stands in the file
    std::string section;  // the section the line belongs to
    std::string key;      // empty unless the line is key=value
  };
  std::vector<Line> lines_;
};

}  // namespace lv
