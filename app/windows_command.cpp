/*
 * Sorts the argument text into a SaverCommand: the dispatch picks the outcome from the key, and
 * the rest of the text is read as a window handle only for an end outcome or a "/C" key.
 */
#include "app/windows_command.h"

#include <string>

#include "app/dispatch.h"
#include "app/flags.h"

namespace lv {
namespace {

// What follows the switch: a ':' or blanks, then the handle.
std::optional<std::uintptr_t> HandleAfterSwitch(std::string_view text) {
  // Capped at the text's size, since removing more is undefined. "/c:1234" becomes ":1234", then
  // "1234".
  text.remove_prefix(std::min<std::size_t>(2, text.size()));
  if (!text.empty() && text.front() == ':') text.remove_prefix(1);
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  const auto id = ParseWindowId(text);
  if (!id || *id == 0) return std::nullopt;
  return *id;
}

}  // namespace

SaverCommand ReadSaverCommand(std::string_view argumentText, bool anotherCopyRuns) {
  // Windows' own settings page and many launchers write the switches with a dash.
  std::string text(argumentText);
  if (!text.empty() && text.front() == '-') text.front() = '/';
  const std::string key = DispatchKey(text);
  switch (Dispatch(key, anotherCopyRuns)) {
    case Outcome::kAnotherCopyRuns:
      return {SaverCommandKind::kAnotherCopyRuns, std::nullopt};
    case Outcome::kSaver:
      return {SaverCommandKind::kShow, std::nullopt};
    // A preview arrives as an end with a handle: "-p 5678" becomes "/p 5678" and yields kPreview
    // with 5678, while a bare "/p" stays kEnd.
    case Outcome::kEnd: {
      const auto parent = HandleAfterSwitch(text);
      if (!parent) return {SaverCommandKind::kEnd, std::nullopt};
      return {SaverCommandKind::kPreview, parent};
    }
    case Outcome::kOptions:
      break;
  }
  // Other text that opens the dialog gets no owner, even when a number follows.
  if (key == "/C") return {SaverCommandKind::kOptions, HandleAfterSwitch(text)};
  return {SaverCommandKind::kOptions, std::nullopt};
}

}  // namespace lv
