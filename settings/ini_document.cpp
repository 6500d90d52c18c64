#include "settings/ini_document.h"

namespace lv {

namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

}  // namespace

IniDocument IniDocument::Parse(std::string_view text) {
  IniDocument doc;
  std::string section;
  while (!text.empty()) {
    const auto end = text.find('\n');
    std::string_view raw = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);

    Line line{std::string(raw), {}, {}};
    const std::string_view trimmed = Trim(raw);
    if (trimmed.size() >= 2 && trimmed.front() == '[' && trimmed.back() == ']') {
      section = std::string(Trim(trimmed.substr(1, trimmed.size() - 2)));
    } else if (const auto eq = trimmed.find('='); eq != std::string_view::npos &&
                                                   trimmed.front() != ';' && trimmed.front() != '#') {
      line.key = std::string(Trim(trimmed.substr(0, eq)));
    }
    line.section = section;
    doc.lines_.push_back(std::move(line));
  }
  return doc;
}

std::optional<std::string> IniDocument::Get(std::string_view section, std::string_view key) const {
  for (const Line& line : lines_) {
    if (!line.key.empty() && line.section == section && line.key == key) {
      const auto eq = line.text.find('=');
      return std::string(Trim(std::string_view(line.text).substr(eq + 1)));
    }
  }
  return std::nullopt;
}

void IniDocument::Set(std::string_view section, std::string_view key, std::string_view value) {
  std::string text = std::string(key) + "=" + std::string(value);
  int lastOfSection = -1;
  for (int i = 0; i < static_cast<int>(lines_.size()); ++i) {
    Line& line = lines_[i];
    if (line.section != section) continue;
    if (line.key == key) {
      line.text = std::move(text);
      return;
    }
    if (!Trim(line.text).empty()) lastOfSection = i;
  }
  if (lastOfSection < 0) {
    if (!lines_.empty() && !Trim(lines_.back().text).empty()) lines_.push_back({"", "", ""});
    lines_.push_back({"[" + std::string(section) + "]", std::string(section), ""});
    lastOfSection = static_cast<int>(lines_.size()) - 1;
  }
  lines_.insert(lines_.begin() + lastOfSection + 1,
                Line{std::move(text), std::string(section), std::string(key)});
}

std::string IniDocument::Text() const {
  std::string out;
  for (const Line& line : lines_) {
    out += line.text;
    out += '\n';
  }
  return out;
}

}  // namespace lv
