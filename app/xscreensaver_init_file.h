// The show in xscreensaver's init file (~/.xscreensaver) as text, read the way xscreensaver
// 6 reads it: a line that ends with a backslash goes on in the next one; "key: value" records;
// lines starting with '#' or '!' are comments; the programs record's entries are separated by
// the two characters \n, each "[-] [visual:] ["name"] command" ('-' leaves it out of the
// random choice, empty entries do not count); `selected` is the number of an entry among all
// of them, counted from 0 (left-out ones included), and `mode: one` runs that one alone.
//
// SelectTheShow makes the text run the show: an entry of ours (a command whose program is
// named lumivane, wherever it lies) is added at the end of the programs when there is none,
// its '-' is taken away when it has one (xscreensaver runs no left-out entry), and mode and
// selected name it. New lines end as the text's first line does ("\r\n" kept), and a last
// line that goes on with a backslash is ended before a record is added after it. Only those three
// records change, and only as far as they must: every other byte stays as it was, and a text that
// already runs the show comes back the same. Missing records are added at the end; a missing file
// is the empty text, and then those three lines are the whole file: xscreensaver takes everything
// else from its defaults.
#pragma once

#include <string>
#include <string_view>

namespace lv {

// The entry added: the show by the name the host's list shows, on the host's window.
inline constexpr std::string_view kXScreenSaverEntry = "GL: \"Lumivane Plus\" lumivane --root";

struct SelectedShow {
  std::string text;
  bool changed;
  bool added;    // the entry is new
  bool enabled;  // the entry of ours was left out with '-', and is no more
  int selected;  // its number among the programs
};

SelectedShow SelectTheShow(std::string_view text);

}  // namespace lv
