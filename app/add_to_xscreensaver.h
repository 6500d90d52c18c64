// lumivane --add-to-xscreensaver: the show becomes the one xscreensaver runs, in the user's
// ~/.xscreensaver (app/xscreensaver_init_file.h says what changes in it). The file is replaced
// at once (os/replace_file.h: a file of its own in the same folder, renamed over it), and only
// when something changes; a second run finds everything in place and says so. The new bytes
// are made from one whole version of the file and go in only over that same version (device,
// inode, size, times, checked just before the rename): while another program writes it, or
// wrote it in the last moment, it is read again. A running
// xscreensaver needs no word: it reads the file again whenever the file's time changes.
// Says on `out` what it did, on `err` what kept it from doing it; the program's status.
#pragma once

#include <ostream>

namespace lv {

int AddToXScreenSaver(std::ostream& out, std::ostream& err);

}  // namespace lv
