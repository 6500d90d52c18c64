// The start-up decision, kept free of Qt so that a table of cases can test it: the key is
// the first two characters of the argument text, upper-cased; a second copy ends before
// the key is looked at (saying so), "/S" runs the saver, "/P" (a preview request) ends,
// anything else shows the options dialog. main() in app/main.cpp acts on the outcome.
#pragma once

#include <string>
#include <string_view>

namespace lv {

enum class Outcome { kEnd, kAnotherCopyRuns, kSaver, kOptions };

// The arguments after the program's name, joined with single spaces, as the screen-saver
// host's command line would hand them over ("/p 1234").
std::string ArgumentText(int argc, const char* const* argv);

// The first two characters (UTF-8 code points) of the text, ASCII letters upper-cased; no
// other letter can turn a key into a switch.
std::string DispatchKey(std::string_view argumentText);

Outcome Dispatch(std::string_view key, bool anotherCopyRuns);

}  // namespace lv
