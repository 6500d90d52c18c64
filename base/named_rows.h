// Tables of named rows (palettes, monitor modes, anything a flag picks by a word): the row of a
// name, and the names joined for a help text. A row is anything with a `name` member that
// compares with a string_view.
#pragma once

#include <string>
#include <string_view>

namespace lv {

// The row of this name, or null.
template <typename Table>
const typename Table::value_type* FindByName(const Table& table, std::string_view name) {
  for (const auto& row : table)
    if (row.name == name) return &row;
  return nullptr;
}

// "first|second|third".
template <typename Table>
std::string JoinedNames(const Table& table) {
  std::string names;
  for (const auto& row : table) {
    if (!names.empty()) names += '|';
    names += row.name;
  }
  return names;
}

}  // namespace lv
