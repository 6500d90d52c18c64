/*
 * Turns the command line into one text, the text into a key of two characters, and the key into
 * what the program does.
 */
#include "app/dispatch.h"

namespace lv {

std::string ArgumentText(int argc, const char* const* argv) {
  std::string text;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) text += ' ';
    text += argv[i];
  }
  return text;
}

std::string DispatchKey(std::string_view argumentText) {
  std::string key;
  int characters = 0;
  for (const char c : argumentText) {
    const bool startsCharacter = (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    // Only the third character's first byte stops the loop, so a second character of several bytes
    // is kept whole: "/é1" gives the three bytes of "/é".
    if (startsCharacter && ++characters > 2) break;
    key += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  }
  return key;
}

Outcome Dispatch(std::string_view key, bool anotherCopyRuns) {
  if (anotherCopyRuns) return Outcome::kAnotherCopyRuns;
  if (key == "/S") return Outcome::kSaver;
  if (key == "/P") return Outcome::kEnd;
  return Outcome::kOptions;
}

}  // namespace lv
