/*
 * Reads an INI text into a list of lines, looks up and edits entries in place, and joins the lines
 * back into text. Parse tags each line with its kind, the section it falls in and, for entries,
 * the key, so Get, Set and Remove work by scanning that list. Values are not stored apart:
 * FindValue locates them in the line's text on demand, and an edit replaces just those characters.
 * Each line also carries its own end, which Insert and Remove adjust when the last line lacks one.
 */
#include "settings/ini_document.h"

#include <stdexcept>

namespace lv {

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Where an entry's value lies in its line: after the '=' and the blanks that follow it, and
// before the blanks that end the line.
struct ValueSpan {
  std::size_t begin;
  std::size_t length;
};

// Expects a line that holds '='. For "o4 = 40 " it gives begin 5 and length 2; for "o4=" it gives
// length 0 at the end of the line.
ValueSpan FindValue(std::string_view entry) {
  std::size_t begin = entry.find('=') + 1;
  while (begin < entry.size() && IsBlank(entry[begin])) ++begin;
  std::size_t end = entry.size();
  while (end > begin && IsBlank(entry[end - 1])) --end;
  return {begin, end - begin};
}

bool SameName(std::string_view a, std::string_view b) {
  // Folds A to Z alone, so matching does not depend on the locale and other bytes must be equal.
  const auto lower = [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  };
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// The next line of text and the line end that closes it ("" after the last line).
struct RawLine {
  std::string_view text;
  std::string_view end;
};

RawLine TakeLine(std::string_view& text) {
  const std::size_t stop = text.find_first_of("\r\n");
  if (stop == std::string_view::npos) {
    RawLine line{text, {}};
    text = {};
    return line;
  }
  // CRLF is one line end of two bytes; taking the CR alone would leave the LF to count as an extra
  // empty line.
  const std::size_t endLength = text.compare(stop, 2, "\r\n") == 0 ? 2 : 1;
  RawLine line{text.substr(0, stop), text.substr(stop, endLength)};
  text.remove_prefix(stop + endLength);
  return line;
}

void RequireNoLineBreak(std::string_view text, const char* what) {
  // The explicit length 3 puts NUL into the search set; a plain literal would end before it.
  if (text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos) {
    throw std::invalid_argument(std::string("an INI ") + what + " cannot hold a line break");
  }
}

}  // namespace

std::string_view WhyNotText(std::string_view bytes) {
  // Tested before the NUL search, because UTF-16 text usually holds NUL bytes too and would get
  // the less precise message.
  if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
    return "it is UTF-16 text, not UTF-8";
  }
  if (bytes.find('\0') != std::string_view::npos) return "it holds NUL bytes, so it is not text";
  return {};
}

IniDocument IniDocument::Parse(std::string_view text) {
  IniDocument doc;
  if (text.starts_with(kUtf8Mark)) {
    doc.byteOrderMark_ = true;
    text.remove_prefix(kUtf8Mark.size());
  }
  // Carries over from line to line: lines ahead of the first header have an empty section name,
  // and a header belongs to the section it opens.
  std::string section;
  bool lineEndSeen = false;
  while (!text.empty()) {
    const RawLine raw = TakeLine(text);
    if (!lineEndSeen && !raw.end.empty()) {
      doc.lineEnd_ = std::string(raw.end);
      lineEndSeen = true;
    }
    Line line{std::string(raw.text), std::string(raw.end), {}, Kind::kOther, {}};
    const std::string_view trimmed = Trim(raw.text);
    // The size test comes first so that front and back are not called on an empty line.
    if (trimmed.size() >= 2 && trimmed.front() == '[' && trimmed.back() == ']') {
      section = std::string(Trim(trimmed.substr(1, trimmed.size() - 2)));
      line.kind = Kind::kHeader;
    } else if (const auto eq = trimmed.find('='); eq != std::string_view::npos && eq > 0 &&
                                                  trimmed.front() != ';' &&
                                                  trimmed.front() != '#') {
      line.kind = Kind::kEntry;
      line.key = std::string(Trim(trimmed.substr(0, eq)));
    }
    line.section = section;
    doc.lines_.push_back(std::move(line));
  }
  return doc;
}

std::optional<std::string> IniDocument::Get(std::string_view section, std::string_view key) const {
  // When a key occurs twice in a section the first one wins, which is also the one Set rewrites.
  for (const Line& line : lines_) {
    if (line.kind == Kind::kEntry && SameName(line.section, section) && SameName(line.key, key)) {
      const ValueSpan value = FindValue(line.text);
      return line.text.substr(value.begin, value.length);
    }
  }
  return std::nullopt;
}

void IniDocument::Set(std::string_view section, std::string_view key, std::string_view value) {
  // Every check runs before the first edit, so a throw leaves lines_ untouched.
  RequireNoLineBreak(section, "section name");
  RequireNoLineBreak(key, "key");
  RequireNoLineBreak(value, "value");
  if (Trim(key).empty() || key.find('=') != std::string_view::npos || Trim(key) != key) {
    throw std::invalid_argument("an INI key must be a name without '=' or blanks around it");
  }
  if (section.find(']') != std::string_view::npos) {
    throw std::invalid_argument("an INI section name cannot hold ']'");
  }

  // Index of the section's last non-blank line, so that an added key lands ahead of the blank
  // lines separating the section from the next header.
  std::optional<std::size_t> lastOfSection;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    Line& line = lines_[i];
    if (!SameName(line.section, section)) continue;
    if (line.kind == Kind::kEntry && SameName(line.key, key)) {
      const ValueSpan old = FindValue(line.text);
      line.text.replace(old.begin, old.length, value);
      return;
    }
    if (!Trim(line.text).empty()) lastOfSection = i;
  }
  if (!lastOfSection) {
    // Parts the new header from the text above with a blank line, unless the document is empty or
    // already ends in one.
    if (!lines_.empty() && !Trim(lines_.back().text).empty()) {
      Insert(lines_.size(), {"", "", "", Kind::kOther, ""});
    }
    Insert(lines_.size(),
           {"[" + std::string(section) + "]", "", std::string(section), Kind::kHeader, ""});
    lastOfSection = lines_.size() - 1;
  }
  Insert(*lastOfSection + 1, {std::string(key) + "=" + std::string(value), "", std::string(section),
                              Kind::kEntry, std::string(key)});
}

void IniDocument::Remove(std::string_view section, std::string_view key) {
  // Walking backwards keeps the indices still to be visited valid after an erase.
  for (std::size_t i = lines_.size(); i-- > 0;) {
    const Line& line = lines_[i];
    if (line.kind != Kind::kEntry || !SameName(line.section, section) || !SameName(line.key, key))
      continue;
    if (i + 1 == lines_.size() && line.end.empty() && i > 0) lines_[i - 1].end.clear();
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void IniDocument::Insert(std::size_t at, Line line) {
  line.end = lineEnd_;
  // Adding b=2 after a final "a=1" that has no line end gives "a=1\nb=2"; without this both would
  // run together on one line.
  if (at == lines_.size() && !lines_.empty() && lines_.back().end.empty()) {
    lines_.back().end = lineEnd_;
    line.end.clear();
  }
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
}

std::string IniDocument::Text() const {
  std::string out = byteOrderMark_ ? std::string(kUtf8Mark) : std::string();
  for (const Line& line : lines_) {
    out += line.text;
    out += line.end;
  }
  return out;
}

}  // namespace lv
