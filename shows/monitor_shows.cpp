/*
 * Keeps the running shows in step with the monitors. CoverMonitors starts the first ones and holds
 * their announcements in starting_ until the first Update passes them on. Each Update then follows
 * own_ or shared_, as the mode decides, and reports scenes that leave or join as plain pointers
 * into those shows.
 */
#include "shows/monitor_shows.h"

#include <algorithm>
#include <cstdlib>

#include "base/errors.h"

namespace lv {

// The pane keeps a reference to the chosen scene, so chosen must stay declared before pane: it is
// built first and destroyed last.
MonitorShows::OwnShow::OwnShow(ShowPlatform& platform, const Monitor& on, std::uint64_t seed,
                               const ShowsOptions& options)
    : monitor(on.id),
      name(on.name),
      chosen(seed, options.scene),
      pane(platform, on, chosen.scene, options.render) {}

MonitorShows::MonitorShows(ShowPlatform& platform, CursorCounter& cursor, ProgramEnd& end,
                           std::ostream& diagnostics, ShowsOptions options)
    : platform_(platform),
      cursor_(cursor),
      end_(end),
      diagnostics_(diagnostics),
      options_(options),
      nextSeed_(options.firstSeed) {}

void MonitorShows::CoverMonitors() {
  // The result is dropped because the monitors are read afresh just below.
  platform_.TakeChange();
  if (options_.mode == MonitorMode::kEach)
    StartOwnShows(starting_, MonitorsToCover(platform_.Monitors()));
  else
    Share(starting_);
  if (own_.empty() && !shared_) throw GraphicsError("no monitor to show the saver on");
}

void MonitorShows::Update(ShowChanges& changes) {
  changes.joining.insert(changes.joining.end(), starting_.joining.begin(), starting_.joining.end());
  // Cleared so that the next Update does not announce the same shows again.
  starting_.joining.clear();
  const bool changed = platform_.TakeChange();
  if (options_.mode == MonitorMode::kEach)
    FollowOwnShows(changes, changed);
  else
    FollowSharedShow(changes, changed);
}

void MonitorShows::FollowOwnShows(ShowChanges& changes, bool monitorsChanged) {
  std::vector<Monitor> covered;
  if (monitorsChanged) {
    // Must come before the pass over own_, which notes new failures that StartOwnShows has to skip
    // in this same call.
    failed_.clear();
    covered = MonitorsToCover(platform_.Monitors());
  }
  // A show stays only if its monitor is still covered, its surface is there and Follow does not
  // throw. The pointer put in leaving outlives the scene, which is destroyed by this erase, so it
  // can only tell which scene went.
  std::erase_if(own_, [&](const std::unique_ptr<OwnShow>& show) {
    const bool stays =
        !monitorsChanged || std::any_of(covered.begin(), covered.end(),
                                        [&](const Monitor& m) { return m.id == show->monitor; });
    if (stays && !show->pane.Surface().Gone()) {
      try {
        show->pane.Follow();
        return false;
      } catch (const RuntimeError& error) {
        diagnostics_ << "lumivane: the show on monitor " << show->name << " ends: " << error.what()
                     << '\n';
      }
    }
    // A show whose monitor is no longer covered is not noted as failed.
    if (stays) failed_.push_back(show->monitor);
    changes.leaving.push_back(&show->chosen.scene);
    return true;
  });
  if (monitorsChanged) StartOwnShows(changes, covered);
}

void MonitorShows::StartOwnShows(ShowChanges& changes, const std::vector<Monitor>& covered) {
  for (const Monitor& monitor : covered) {
    if (Shows(monitor.id) || Failed(monitor.id)) continue;
    try {
      // The seed is used up even when the show fails to start: from 5, with the second of three
      // monitors failing, the shows run on 5 and 7.
      own_.push_back(std::make_unique<OwnShow>(platform_, monitor, nextSeed_++, options_));
      // own_ holds pointers to the shows, so these addresses stay valid when the vector grows.
      changes.joining.push_back(Show{&own_.back()->chosen.scene, &own_.back()->pane.GetDisplay()});
    } catch (const RuntimeError& error) {
      // The other monitors go on.
      diagnostics_ << "lumivane: no show on monitor " << monitor.name << ": " << error.what()
                   << '\n';
    }
  }
}

void MonitorShows::FollowSharedShow(ShowChanges& changes, bool monitorsChanged) {
  // After a failed start shared_ is empty, and nothing is tried until the monitors change.
  if (!monitorsChanged && (!shared_ || shared_->Follow())) return;
  if (shared_) changes.leaving.push_back(&shared_->GetScene());
  shared_.reset();
  Share(changes);
}

void MonitorShows::Share(ShowChanges& changes) {
  const std::vector<Monitor> covered = MonitorsToCover(platform_.Monitors());
  try {
    // Caught below, so it becomes a diagnostics line; at the start CoverMonitors then finds
    // shared_ empty and throws.
    if (covered.empty()) throw GraphicsError("no monitor to show the saver on");
    shared_ = std::make_unique<SharedShow>(platform_, options_.mode, covered, nextSeed_++,
                                           options_.render, options_.scene);
    changes.joining.push_back(Show{&shared_->GetScene(), &shared_->GetDisplay()});
  } catch (const RuntimeError& error) {
    // Tried again once the monitors change.
    diagnostics_ << "lumivane: no show on the monitors: " << error.what() << '\n';
  }
}

bool MonitorShows::Shows(std::uint64_t monitor) const {
  return std::any_of(own_.begin(), own_.end(),
                     [&](const auto& show) { return show->monitor == monitor; });
}

bool MonitorShows::Failed(std::uint64_t monitor) const {
  return std::find(failed_.begin(), failed_.end(), monitor) != failed_.end();
}

void MonitorShows::MakeTopmost() {
  for (const auto& show : own_) show->pane.Surface().MakeTopmost();
  if (shared_) shared_->MakeTopmost();
}

void MonitorShows::Hide() {
  for (const auto& show : own_) show->pane.Surface().Hide();
  if (shared_) shared_->Hide();
}

void MonitorShows::EndSaver() {
  // Comes first because nothing after End runs.
  SetCursorVisible(cursor_, kShowCursor);
  end_.End(0);
  std::abort();  // End does not return; this only keeps a faulty platform from carrying on
}

}  // namespace lv
