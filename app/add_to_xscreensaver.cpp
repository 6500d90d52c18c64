#include "app/add_to_xscreensaver.h"

#include <time.h>

#include <chrono>
#include <exception>
#include <filesystem>
#include <string>
#include <thread>

#include "app/xscreensaver_init_file.h"
#include "os/home_folder.h"
#include "os/replace_file.h"
#include "os/small_file.h"
#include "settings/printable.h"

namespace lv {

namespace {

// Far above any real init file (xscreensaver's own are some 20 kB).
constexpr std::size_t kSizeLimit = 1 << 20;
// How long another program's writes may go on before the command gives up, and the pause
// before each new read.
constexpr auto kSettleTime = std::chrono::seconds(5);
constexpr auto kRereadPause = std::chrono::milliseconds(20);

// A writer that pauses between its writes leaves a file that looks whole for the pause: a
// file written less than this long ago may still be being written, and is read again after.
constexpr auto kQuiet = std::chrono::milliseconds(250);

bool JustWritten(const FileVersion& version) {
  if (!version.exists) return false;
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  const auto age = std::chrono::seconds(now.tv_sec - version.modified.tv_sec) +
                   std::chrono::nanoseconds(now.tv_nsec - version.modified.tv_nsec);
  // A time in the future (another machine's clock, a clock set back) says nothing of writes.
  return age >= std::chrono::nanoseconds(0) && age < kQuiet;
}

void Say(std::ostream& out, const std::string& shown, const SelectedShow& show) {
  out << "lumivane: " << shown << " now runs Lumivane Plus:\n";
  if (show.added) out << "  programs: " << kXScreenSaverEntry << '\n';
  if (show.enabled) out << "  programs: our entry no longer left out with '-'\n";
  out << "  mode: one\n  selected: " << show.selected << '\n';
}

}  // namespace

int AddToXScreenSaver(std::ostream& out, std::ostream& err) {
  const auto home = HomeFolder();
  if (!home) {
    err << "lumivane: no home folder to keep ~/.xscreensaver in\n";
    return 1;
  }
  const std::filesystem::path file = *home / ".xscreensaver";
  const std::string shown = Printable(file.string());
  // Another program may write the file meanwhile (xscreensaver-settings, an editor): the bytes
  // are made from one version read whole, and go in only over that same version; else the
  // file is read again.
  const auto deadline = std::chrono::steady_clock::now() + kSettleTime;
  for (;;) {
    const FileVersion version = VersionOf(file);
    const SmallFile read = ReadSmallFile(file, kSizeLimit);
    if (read.status == SmallFile::Status::kRefused) {
      err << "lumivane: cannot read " << shown << ": " << read.refusal << "; nothing changed\n";
      return 1;
    }
    const bool settled = VersionOf(file) == version && !JustWritten(version);
    const SelectedShow show = SelectTheShow(read.bytes);
    if (settled && !show.changed) {
      out << "lumivane: " << shown
          << " already runs Lumivane Plus (mode: one, selected: " << show.selected
          << "); nothing changed\n";
      return 0;
    }
    try {
      if (settled) {
        ReplaceFile(file, show.text, &version);
        Say(out, shown, show);
        return 0;
      }
    } catch (const FileChanged&) {
    } catch (const std::exception& error) {
      err << "lumivane: " << error.what() << '\n';
      return 1;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      err << "lumivane: " << shown << " kept changing while it was read; nothing changed\n";
      return 1;
    }
    std::this_thread::sleep_for(kRereadPause);
  }
}

}  // namespace lv
