#include "app/xscreensaver_init_file.h"

#include <optional>
#include <vector>

namespace lv {

namespace {

constexpr std::string_view kEntrySeparator = "\\n";

// One "key: value" record: its lines, the last of which does not end with a backslash.
struct Record {
  std::size_t begin;     // the first byte of its first line
  std::size_t lastLine;  // the first byte of its last line
  std::size_t end;       // the end of its last line, before the line end
};

bool Blank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (Blank(s.front()) || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (Blank(s.back()) || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Where a line's content ends: before its line end, '\n' or "\r\n".
std::size_t ContentEnd(std::string_view text, std::size_t lineEnd) {
  return lineEnd > 0 && lineEnd <= text.size() && text[lineEnd - 1] == '\r' ? lineEnd - 1 : lineEnd;
}

// Whether the line whose content ends there goes on in the next one.
bool GoesOn(std::string_view text, std::size_t lineStart, std::size_t contentEnd) {
  return contentEnd > lineStart && text[contentEnd - 1] == '\\';
}

std::vector<Record> Records(std::string_view text) {
  std::vector<Record> records;
  std::size_t at = 0;
  while (at < text.size()) {
    Record r{at, at, at};
    for (;;) {
      const std::size_t lineEnd = std::min(text.find('\n', at), text.size());
      const std::size_t contentEnd = ContentEnd(text, lineEnd);
      if (!GoesOn(text, at, contentEnd) || lineEnd >= text.size()) {
        r.end = contentEnd;
        at = lineEnd + 1;
        break;
      }
      at = lineEnd + 1;
      r.lastLine = at;
    }
    records.push_back(r);
  }
  return records;
}

// Where the record's value starts (after the colon and the blanks after it), when the record
// is "key: value" with this key.
std::optional<std::size_t> ValueStart(std::string_view text, const Record& r,
                                      std::string_view key) {
  std::size_t at = r.begin;
  while (at < r.end && Blank(text[at])) ++at;
  if (text.substr(at, key.size()) != key) return std::nullopt;
  at += key.size();
  while (at < r.end && Blank(text[at])) ++at;
  if (at >= r.end || text[at] != ':') return std::nullopt;
  ++at;
  while (at < r.end && Blank(text[at])) ++at;
  return at;
}

// The record's value from `from` to `to`, its lines joined as xscreensaver joins them, and
// where each of its bytes lies in the text.
struct JoinedValue {
  std::string text;
  std::vector<std::size_t> at;
};

JoinedValue Joined(std::string_view text, std::size_t from, std::size_t to) {
  JoinedValue joined;
  for (std::size_t at = from; at < to;) {
    const std::size_t lineEnd = std::min(text.find('\n', at), to);
    const bool goesOn = lineEnd < to;
    const std::size_t end = goesOn ? ContentEnd(text, lineEnd) - 1 : lineEnd;
    for (std::size_t i = at; i < end; ++i) {
      joined.text += text[i];
      joined.at.push_back(i);
    }
    at = lineEnd + 1;
  }
  return joined;
}

struct Found {
  Record record;
  std::size_t valueStart;
};

// The last record of the key: xscreensaver takes the last of two.
std::optional<Found> Find(std::string_view text, std::string_view key) {
  std::optional<Found> found;
  for (const Record& r : Records(text))
    if (const auto start = ValueStart(text, r, key)) found = Found{r, *start};
  return found;
}

// Whether the programs entry runs the show: "[-] [visual:] ["name"] command", the command's
// program named lumivane.
bool IsOurs(std::string_view entry) {
  if (entry.starts_with('-')) entry = Trim(entry.substr(1));
  const std::size_t word = entry.find_first_of(" \t:\"");
  if (word != std::string_view::npos && entry[word] == ':') entry = Trim(entry.substr(word + 1));
  if (entry.starts_with('"')) {
    const std::size_t close = entry.find('"', 1);
    if (close == std::string_view::npos) return false;
    entry = Trim(entry.substr(close + 1));
  }
  std::string_view program = entry.substr(0, entry.find_first_of(" \t"));
  program.remove_prefix(program.rfind('/') == std::string_view::npos ? 0 : program.rfind('/') + 1);
  return program == "lumivane";
}

// The first entry of ours among the programs: its number, counting only non-empty entries,
// and where its '-' lies in the joined value when it is left out of the random choice.
struct OurPlace {
  int number;
  std::optional<std::size_t> leftOut;
};

std::optional<OurPlace> OurEntry(std::string_view programs) {
  int number = 0;
  for (std::size_t at = 0; at <= programs.size();) {
    const std::size_t next = std::min(programs.find(kEntrySeparator, at), programs.size());
    const std::string_view raw = programs.substr(at, next - at);
    const std::string_view entry = Trim(raw);
    if (!entry.empty()) {
      if (IsOurs(entry)) {
        if (!entry.starts_with('-')) return OurPlace{number, std::nullopt};
        return OurPlace{number, at + static_cast<std::size_t>(entry.data() - raw.data())};
      }
      ++number;
    }
    at = next + kEntrySeparator.size();
  }
  return std::nullopt;
}

// The text's own line end: "\r\n" when its first line ends so, else '\n'.
std::string_view LineEndOf(std::string_view text) {
  const std::size_t first = text.find('\n');
  return first != std::string_view::npos && first > 0 && text[first - 1] == '\r' ? "\r\n" : "\n";
}

// A line after the last one. A last line that goes on with a backslash is ended first by an
// empty line, so that the new line is a record of its own and not part of that one.
void AppendLine(std::string& text, std::string_view line, std::string_view lineEnd) {
  if (!text.empty() && text.back() != '\n') text += lineEnd;
  const std::size_t lastStart = text.empty() ? 0 : text.rfind('\n', text.size() - 2) + 1;
  if (!text.empty() && GoesOn(text, lastStart, ContentEnd(text, text.size() - 1))) text += lineEnd;
  text += line;
  text += lineEnd;
}

// Our entry after the others: a line of its own before the record's last line, or, in a record
// of one line, a line after it (that one then goes on with a backslash).
void AddEntry(std::string& text, const Found& programs, std::string_view lineEnd) {
  const Record& r = programs.record;
  const bool oneLine = r.lastLine == r.begin;
  const std::string before = Joined(text, programs.valueStart, oneLine ? r.end : r.lastLine).text;
  const std::string_view earlier = Trim(before);
  const std::string separator =
      earlier.empty() || earlier.ends_with(kEntrySeparator) ? "" : std::string(kEntrySeparator);
  const std::string entry = separator + "  " + std::string(kXScreenSaverEntry) + "  \\n";
  if (oneLine)
    text.insert(r.end, "\\" + std::string(lineEnd) + entry);
  else
    text.insert(r.lastLine, entry + "\\" + std::string(lineEnd));
}

// The key's value, replaced where it differs, added at the end where there is none.
void SetValue(std::string& text, std::string_view key, std::string_view value,
              std::string_view lineEnd) {
  const auto found = Find(text, key);
  if (!found) {
    AppendLine(text, std::string(key) + ": " + std::string(value), lineEnd);
    return;
  }
  if (Trim(Joined(text, found->valueStart, found->record.end).text) == value) return;
  text.replace(found->valueStart, found->record.end - found->valueStart, value);
}

}  // namespace

SelectedShow SelectTheShow(std::string_view original) {
  const std::string_view lineEnd = LineEndOf(original);
  // A last line that goes on with a backslash and has no line end goes on into an empty line:
  // that line is given its line end before anything comes after it.
  const bool endsGoingOn = original.ends_with('\\');
  std::string text(original);
  if (endsGoingOn) text += lineEnd;
  bool added = false;
  const auto programs = Find(text, "programs");
  if (!programs) {
    AppendLine(text, "programs: " + std::string(kXScreenSaverEntry) + "  \\n", lineEnd);
    added = true;
  } else if (!OurEntry(Joined(text, programs->valueStart, programs->record.end).text)) {
    AddEntry(text, *programs, lineEnd);
    added = true;
  }
  const auto now = Find(text, "programs");
  const JoinedValue value = Joined(text, now->valueStart, now->record.end);
  const auto ours = OurEntry(value.text);
  const bool enabled = ours && ours->leftOut;
  if (enabled) text.erase(value.at[*ours->leftOut], 1);
  const int selected = ours ? ours->number : 0;
  SetValue(text, "mode", "one", lineEnd);
  SetValue(text, "selected", std::to_string(selected), lineEnd);
  if (endsGoingOn && text.size() == original.size() + lineEnd.size()) text = original;
  const bool changed = text != original;
  return {std::move(text), changed, added, enabled, selected};
}

}  // namespace lv
