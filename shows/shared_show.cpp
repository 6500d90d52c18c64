/*
 * Builds one chosen scene and the surfaces that show it, then passes window-system changes and
 * window commands on to them. The constructor settles by mode which surfaces are panes that draw
 * and which are left to stay black or take copies. The other methods walk those two lists, so a
 * surface must be in one of them to be followed or hidden.
 */
#include "shows/shared_show.h"

#include "render/screen_size.h"
#include "shows/span_layout.h"

namespace lv {

SharedShow::SharedShow(ShowPlatform& platform, MonitorMode mode,
                       const std::vector<Monitor>& covered, std::uint64_t seed,
                       RenderOptions options, SceneChoices choices)
    : mode_(mode), chosen_(seed, choices) {
  Scene& scene = chosen_.scene;
  if (mode == MonitorMode::kSpan) {
    const SpanLayout layout = LayOutSpan(covered);
    SetScreenSize(scene, layout.width, layout.height);
    for (std::size_t i = 0; i < covered.size(); ++i) {
      panes_.push_back(
          std::make_unique<Pane>(platform, covered[i], scene, options, layout.parts[i]));
      group_.Add(panes_.back()->GetDisplay());
    }
    return;
  }
  const std::size_t lead = LeadMonitor(covered);
  panes_.push_back(std::make_unique<Pane>(platform, covered[lead], scene, options));
  group_.Add(panes_.back()->GetDisplay());
  const bool mirror = mode == MonitorMode::kMirror;
  std::vector<ShowSurface*> copies;
  for (std::size_t i = 0; i < covered.size(); ++i) {
    if (i == lead) continue;
    others_.push_back(platform.MakeSurface(
        covered[i], mirror ? SurfaceUse::kMirror : SurfaceUse::kBlack, std::nullopt));
    copies.push_back(others_.back().get());
  }
  // A lone monitor in mirror mode leaves copies empty, so the host is not asked to mirror.
  if (!mirror || copies.empty()) return;
  copies_ = platform.Mirror(panes_.front()->Surface(), panes_.front()->Device(), copies);
  if (copies_) {
    group_.Add(*copies_);
    return;
  }
  // The host cannot copy: every monitor draws the scene at the lead's size.
  others_.clear();
  // Clearing others_ left the pointers in copies dangling, so nothing from here on may use them.
  for (std::size_t i = 0; i < covered.size(); ++i) {
    if (i == lead) continue;
    panes_.push_back(std::make_unique<Pane>(platform, covered[i], scene, options,
                                            ScenePart{0, 0, covered[i].PixelsPerUnit()}));
    group_.Add(panes_.back()->GetDisplay());
  }
}

template <class Visit>
void SharedShow::ForEachSurface(Visit visit) {
  for (const auto& pane : panes_) visit(pane->Surface());
  for (const auto& other : others_) visit(*other);
}

bool SharedShow::Follow() {
  bool shown = true;
  ForEachSurface([&](ShowSurface& surface) { shown = shown && !surface.Gone(); });
  if (!shown) return false;
  // Runs only once no surface is gone. A changed span pane ends the loop early, leaving later
  // panes unfollowed; in other modes a change does not end the show.
  for (const auto& pane : panes_)
    if (pane->Follow() && mode_ == MonitorMode::kSpan) return false;
  // The result is dropped: a resized black or mirror surface does not call for a new show.
  for (const auto& other : others_) other->Follow();
  return true;
}

void SharedShow::MakeTopmost() {
  ForEachSurface([](ShowSurface& surface) { surface.MakeTopmost(); });
}

void SharedShow::Hide() {
  ForEachSurface([](ShowSurface& surface) { surface.Hide(); });
}

}  // namespace lv
