/*
 * Keeps the running shows in step with the outputs, either one show per output or a single shared
 * one. CoverOutputs starts them before Main exists, so new shows wait in a joining list or flag
 * until the first Update hands them over. Each later Update drops shows that ended, starts missing
 * ones and remembers failures so that they aren't retried every frame. This class owns the shows
 * while Main is only given their scenes and displays, so a show is taken from Main before it is
 * destroyed.
 */
#include "wayland/wayland_shows.h"

#include <algorithm>
#include <cstdlib>

#include "base/errors.h"

namespace lv {

WaylandShows::WaylandShows(WaylandConnection& connection, EglDisplay& egl, ShowPlace place,
                           ArgbImage title, CursorCounter& cursor, ProgramEnd& end,
                           std::ostream& diagnostics, RenderOptions options, SceneChoices choices,
                           std::uint64_t firstSeed)
    : connection_(connection),
      egl_(egl),
      place_(std::move(place)),
      role_(!connection.LayerShell()
                ? SurfaceRole::kFullScreen
                : (place_.background ? SurfaceRole::kBackground : SurfaceRole::kOverlay)),
      title_(std::move(title)),
      cursor_(cursor),
      end_(end),
      diagnostics_(diagnostics),
      options_(options),
      choices_(choices),
      nextSeed_(firstSeed) {}

void WaylandShows::CoverOutputs() {
  if (place_.monitors != MonitorMode::kEach) {
    Share(nullptr);
    return;
  }
  for (const auto& output : connection_.Outputs())
    if (output->Ready() && Wanted(*output)) Start(*output);
  if (shows_.empty()) {
    throw GraphicsError(place_.onlyOutput.empty()
                            ? "no output to show the saver on"
                            : "no output named " + place_.onlyOutput + " to show the saver on");
  }
}

void WaylandShows::Share(Main* main) {
  // Main must let go of the old scene before the reset destroys it.
  if (shared_ && main) main->RemoveShow(shared_->GetScene());
  shared_.reset();
  const std::vector<const WaylandOutput*> outputs = ReadyOutputs(connection_);
  // Noted before anything can throw, so a failure leaves behind the outputs it happened on;
  // success clears the list again.
  sharedFailedOn_ = Covering(outputs);
  if (outputs.empty()) throw GraphicsError("no output to show the saver on");
  shared_ = std::make_unique<SharedOutputShow>(place_.monitors, connection_, egl_, outputs, role_,
                                               title_, nextSeed_++, options_, choices_);
  sharedFailedOn_.clear();
  if (main)
    main->AddShow(shared_->GetScene(), shared_->GetDisplay());
  else
    joiningShared_ = true;
}

bool WaylandShows::Wanted(const WaylandOutput& output) const {
  return place_.onlyOutput.empty() || output.Name() == place_.onlyOutput;
}

bool WaylandShows::Shows(std::uint32_t outputName) const {
  return std::any_of(shows_.begin(), shows_.end(),
                     [&](const auto& show) { return show->OutputName() == outputName; });
}

// Seeds that follow each other give unrelated sequences (the source mixes its seed), so every
// output gets a show of its own.
void WaylandShows::Start(const WaylandOutput& output) {
  // With a first seed of 40 the shows get 40, 41 and so on; a start that throws may still use up
  // its number.
  auto show = std::make_unique<OutputShow>(connection_, egl_, output, role_, title_, nextSeed_++,
                                           options_, choices_);
  joining_.push_back(show.get());
  shows_.push_back(std::move(show));
}

void WaylandShows::Update(Main& main) {
  if (place_.monitors != MonitorMode::kEach) {
    FollowSharedShow(main);
    return;
  }
  // A show stays only if its output exists, its surface isn't gone and Follow succeeds. Everything
  // else, a caught error included, falls through to the removal below.
  std::erase_if(shows_, [&](const std::unique_ptr<OutputShow>& show) {
    if (show->GetSurface().CloseRequested()) EndSaver();
    const WaylandOutput* output = connection_.Output(show->OutputName());
    if (output && !show->GetSurface().Gone()) {
      try {
        show->Follow(*output);
        return false;
      } catch (const RuntimeError& error) {
        diagnostics_ << "lumivane: the show on output " << output->Name()
                     << " ends: " << error.what() << '\n';
      }
    }
    main.RemoveShow(show->GetScene());
    // The joining list holds plain pointers, so this one must go before erase_if destroys the
    // show.
    std::erase(joining_, show.get());
    // Keeps the loop below from starting a show again at once on an output whose surface the
    // compositor closed.
    finished_.push_back(show->OutputName());
    return true;
  });
  for (const auto& output : connection_.Outputs()) {
    const std::uint32_t name = output->GlobalName();
    if (!output->Ready() || !Wanted(*output) || Shows(name) ||
        std::find(finished_.begin(), finished_.end(), name) != finished_.end())
      continue;
    try {
      Start(*output);
    } catch (const RuntimeError& error) {
      // The other outputs go on.
      diagnostics_ << "lumivane: no show on output " << output->Name() << ": " << error.what()
                   << '\n';
      finished_.push_back(name);
    }
  }
  // Also hands over the shows CoverOutputs started. It comes after both loops, so a show that
  // ended before joining isn't added.
  for (OutputShow* show : joining_) main.AddShow(show->GetScene(), show->GetDisplay());
  joining_.clear();
}

void WaylandShows::FollowSharedShow(Main& main) {
  // Done before anything else, so that Main already has the scene if Share has to remove it
  // further down.
  if (joiningShared_) main.AddShow(shared_->GetScene(), shared_->GetDisplay());
  joiningShared_ = false;
  if (shared_ && shared_->CloseRequested()) EndSaver();
  // A running show judges its own fit. Without one, the outputs of the last failure decide: if it
  // failed on output 3 alone, nothing is tried until 3 changes or goes, or another becomes ready.
  if (shared_ ? shared_->Fits(connection_) : StillCovers(connection_, sharedFailedOn_)) return;
  try {
    Share(&main);
  } catch (const RuntimeError& error) {
    // Tried again once the outputs change.
    diagnostics_ << "lumivane: no show on the outputs: " << error.what() << '\n';
    shared_.reset();
  }
}

void WaylandShows::Hide() {
  if (shared_) shared_->Hide();
  for (const auto& show : shows_) show->GetSurface().Unmap();
  // The unmap requests may still sit in the client's buffer; this sends them without waiting for
  // the compositor.
  wl_display_flush(connection_.WlDisplay());
}

void WaylandShows::EndSaver() {
  // The cursor has to be restored first, as End does not come back.
  SetCursorVisible(cursor_, kShowCursor);
  end_.End(0);
  std::abort();  // End does not return; this only keeps a faulty platform from carrying on
}

}  // namespace lv
