/*
 * Starts the shows and keeps them matched to the screens while the saver runs. CoverMonitors fills
 * shows_ in the each mode and shared_ in the others, before there is a Main to tell. Update later
 * rebuilds whatever a changed monitor set calls for, then hands over the newly started shows,
 * which wait in joining_ or behind sharedJoining_ until then. A show's scene is taken out of Main
 * before the show is destroyed.
 */
#include "qt/saver_shows.h"

#include <QString>
#include <algorithm>
#include <cstdlib>
#include <string>

#include "base/errors.h"
#include "base/random.h"
#include "interfaces/cursor.h"

namespace lv {

// options_ is declared before nextSeed_ in the class and has to stay so, because the seed is read
// from it here.
SaverShows::SaverShows(QtCursorCounter& cursor, ProgramEnd& end, std::ostream& diagnostics,
                       FullScreenOptions options)
    : cursor_(cursor),
      end_(end),
      diagnostics_(diagnostics),
      options_(options),
      nextSeed_(options_.seed.value_or(ClockSeed())) {}

void SaverShows::CoverMonitors() {
  const QList<QPointer<QScreen>> covered = monitors_.Covered();
  if (options_.choices.monitors != MonitorMode::kEach) {
    if (!covered.isEmpty()) Share(nullptr, covered);
    if (!shared_) throw GraphicsError("no screen to show the saver on");
    return;
  }
  for (const QPointer<QScreen>& screen : covered)
    if (screen) Start(*screen);
  if (shows_.empty()) throw GraphicsError("no screen to show the saver on");
}

void SaverShows::Share(Main* main, const QList<QPointer<QScreen>>& covered) {
  // The old show leaves Main while its scene still exists. If building the new one throws, shared_
  // stays empty and sharedJoining_ false, so Update has nothing to hand over.
  if (shared_ && main) main->RemoveShow(shared_->GetScene());
  shared_.reset();
  sharedJoining_ = false;
  QList<QPointer<QScreen>> screens;
  for (const QPointer<QScreen>& screen : covered)
    if (screen) screens.append(screen);
  if (screens.isEmpty()) return;
  shared_ =
      std::make_unique<SharedShow>(options_.choices.monitors, screens, *this, cursor_, nextSeed_++,
                                   options_.render, options_.endsOn, options_.choices.scene);
  sharedJoining_ = true;
}

// Seeds that follow each other give unrelated sequences (the source mixes its seed), so every
// monitor gets a show of its own.
void SaverShows::Start(QScreen& screen) {
  auto show = std::make_unique<MonitorShow>(screen, *this, cursor_, nextSeed_++, options_.render,
                                            options_.endsOn, options_.choices.scene);
  // The raw pointer stays good when shows_ grows, since the vector moves only the owning pointers.
  joining_.push_back(show.get());
  shows_.push_back(std::move(show));
}

bool SaverShows::Shows(const QScreen* screen) const {
  return std::any_of(shows_.begin(), shows_.end(), [&](const std::unique_ptr<MonitorShow>& show) {
    return show->Screen() == screen;
  });
}

void SaverShows::Update(Main& main) {
  if (monitors_.Changed() && options_.choices.monitors != MonitorMode::kEach) {
    try {
      Share(&main, monitors_.Covered());
    } catch (const RuntimeError& error) {
      diagnostics_ << "lumivane: no show on the monitors: " << error.what() << '\n';
    }
  } else if (monitors_.Changed()) {
    Rearrange(main);
  }
  if (sharedJoining_) main.AddShow(shared_->GetScene(), shared_->GetDisplay());
  sharedJoining_ = false;
  for (MonitorShow* show : joining_) main.AddShow(show->GetScene(), show->GetDisplay());
  joining_.clear();
}

void SaverShows::Rearrange(Main& main) {
  const QList<QPointer<QScreen>> covered = monitors_.Covered();
  const auto leave = [&](MonitorShow& show) {
    main.RemoveShow(show.GetScene());
    // A show can go before it was ever handed over; left in joining_, it would reach AddShow as a
    // dangling pointer.
    std::erase(joining_, &show);
  };
  std::erase_if(shows_, [&](const std::unique_ptr<MonitorShow>& show) {
    const bool stays = show->Screen() && covered.contains(show->Screen());
    if (stays) {
      try {
        show->FollowScreen();
        return false;
      } catch (const RuntimeError& error) {
        diagnostics_ << "lumivane: the show on monitor " << show->Screen()->name().toStdString()
                     << " ends: " << error.what() << '\n';
      }
    }
    // A show that could not follow its screen goes too; the loop below then finds that screen
    // without a show and tries a fresh one with the next seed.
    leave(*show);
    return true;
  });
  for (const QPointer<QScreen>& screen : covered) {
    if (!screen || Shows(screen)) continue;
    // Copied beforehand so that the message needs nothing from the screen after a failed start.
    const std::string name = screen->name().toStdString();
    try {
      Start(*screen);
    } catch (const RuntimeError& error) {
      // The other monitors go on.
      diagnostics_ << "lumivane: no show on monitor " << name << ": " << error.what() << '\n';
    }
  }
}

void SaverShows::MakeTopmost() {
  for (const auto& show : shows_) show->Window().MakeTopmost();
  if (shared_) shared_->MakeTopmost();
}

void SaverShows::Hide() {
  for (const auto& show : shows_) show->Window().hide();
  if (shared_) shared_->Hide();
}

void SaverShows::EndSaver() {
  SetCursorVisible(cursor_, kShowCursor);
  end_.End(0);
  std::abort();  // End does not return; this only keeps a faulty platform from carrying on
}

}  // namespace lv
