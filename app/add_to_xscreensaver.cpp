/*
 * Reads the user's init file, has SelectTheShow work out the new text, and puts that text in place
 * only when it reports a change. A refused read or a failed replacement ends with one line on err
 * and status 1; a file that needs no change counts as success, status 0.
 */
#include "app/add_to_xscreensaver.h"

#include <exception>
#include <filesystem>

#include "app/xscreensaver_init_file.h"
#include "os/home_folder.h"
#include "os/replace_file.h"
#include "os/small_file.h"
#include "settings/printable.h"

namespace lv {

namespace {

// Far above any real init file (xscreensaver's own are some 20 kB).
constexpr std::size_t kSizeLimit = 1 << 20;

}  // namespace

int AddToXScreenSaver(std::ostream& out, std::ostream& err) {
  const auto home = HomeFolder();
  if (!home) {
    err << "lumivane: no home folder to keep ~/.xscreensaver in\n";
    return 1;
  }
  const std::filesystem::path file = *home / ".xscreensaver";
  const std::string shown = Printable(file.string());
  const SmallFile read = ReadSmallFile(file, kSizeLimit);
  // Going on after a refusal would replace the user's file with text made without its contents.
  if (read.status == SmallFile::Status::kRefused) {
    err << "lumivane: cannot read " << shown << ": " << read.refusal << "; nothing changed\n";
    return 1;
  }
  const SelectedShow show = SelectTheShow(read.bytes);
  if (!show.changed) {
    out << "lumivane: " << shown
        << " already runs Lumivane Plus (mode: one, selected: " << show.selected
        << "); nothing changed\n";
    return 0;
  }
  // ReplaceFile tells of failure by throwing; the catch turns that into status 1, and the success
  // lines below are never reached.
  try {
    ReplaceFile(file, show.text);
  } catch (const std::exception& error) {
    err << "lumivane: " << error.what() << '\n';
    return 1;
  }
  out << "lumivane: " << shown << " now runs Lumivane Plus:\n";
  if (show.added) out << "  programs: " << kXScreenSaverEntry << '\n';
  out << "  mode: one\n  selected: " << show.selected << '\n';
  return 0;
}

}  // namespace lv
