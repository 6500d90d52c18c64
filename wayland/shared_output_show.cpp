/*
 * Puts one scene on several outputs and tells whether it still matches them. The constructor
 * records the outputs with their change counts, then either splits the scene over a pane per
 * output or gives the first output the pane and the others mirrors or black surfaces. Every pane
 * reads the same scene, and their displays join one group, which the caller drives as a single
 * display. Apart from taking new surface sizes, nothing is repaired in place: once Fits returns
 * false, the object is meant to be replaced.
 */
#include "wayland/shared_output_show.h"

#include <algorithm>

#include "render/screen_size.h"
#include "wayland/span_layout.h"

namespace lv {

std::vector<const WaylandOutput*> ReadyOutputs(const WaylandConnection& connection) {
  std::vector<const WaylandOutput*> ready;
  for (const auto& output : connection.Outputs())
    if (output->Ready()) ready.push_back(output.get());
  return ready;
}

std::vector<CoveredOutput> Covering(const std::vector<const WaylandOutput*>& outputs) {
  std::vector<CoveredOutput> covered;
  for (const WaylandOutput* output : outputs)
    covered.push_back(CoveredOutput{output->GlobalName(), output->Changes()});
  return covered;
}

bool StillCovers(const WaylandConnection& connection, const std::vector<CoveredOutput>& covered) {
  const auto& outputs = connection.Outputs();
  // The count finds an output that was added, which the check below can't see as it walks only the
  // covered ones: with 5 and 7 covered and 5, 7 and 9 ready, 3 differs from 2.
  if (std::count_if(outputs.begin(), outputs.end(), [](const auto& o) { return o->Ready(); }) !=
      static_cast<std::ptrdiff_t>(covered.size()))
    return false;
  return std::all_of(covered.begin(), covered.end(), [&](const CoveredOutput& c) {
    const WaylandOutput* output = connection.Output(c.output);
    return output && output->Ready() && output->Changes() == c.changes;
  });
}

template <class Visit>
void SharedOutputShow::ForEachSurface(Visit visit) {
  for (const auto& pane : panes_) visit(pane->GetSurface());
  for (const auto& mirror : mirrors_) visit(mirror->GetSurface());
  for (const auto& cover : covers_) visit(cover->GetSurface());
}

SharedOutputShow::SharedOutputShow(MonitorMode mode, WaylandConnection& connection, EglDisplay& egl,
                                   const std::vector<const WaylandOutput*>& outputs,
                                   SurfaceRole role, const ArgbImage& title, std::uint64_t seed,
                                   RenderOptions options, SceneChoices choices)
    : mode_(mode), covered_(Covering(outputs)), random_(seed), scene_(random_) {
  scene_.choices = choices;
  if (mode == MonitorMode::kSpan) {
    Span(connection, egl, outputs, role, title, options);
    return;
  }
  panes_.push_back(std::make_unique<OutputPane>(connection, egl, *outputs.front(), role, title,
                                                scene_, options));
  group_.Add(panes_.back()->GetDisplay());
  for (auto other = outputs.begin() + 1; other != outputs.end(); ++other) {
    if (mode == MonitorMode::kMirror)
      mirrors_.push_back(std::make_unique<MirroredOutput>(connection, egl, **other, role));
    else
      covers_.push_back(std::make_unique<BlackSurface>(connection, **other, role));
  }
  std::vector<MirroredOutput*> copies;
  for (const auto& mirror : mirrors_) copies.push_back(mirror.get());
  // Reached in the primary mode too, where no mirrors were made and the list is empty.
  panes_.front()->Context().MirrorOn(std::move(copies));
}

void SharedOutputShow::Span(WaylandConnection& connection, EglDisplay& egl,
                            const std::vector<const WaylandOutput*>& outputs, SurfaceRole role,
                            const ArgbImage& title, RenderOptions options) {
  std::vector<OutputPlace> places;
  for (const WaylandOutput* output : outputs)
    places.push_back(OutputPlace{output->Placed(), output->X(), output->Y(), output->LogicalSize(),
                                 output->Scale()});
  const SpanLayout layout = LayOutSpan(places);
  // The scene takes the size of the whole bounding box before the first pane is built on it; each
  // pane then gets only its own part, parts[i] belonging to outputs[i].
  SetScreenSize(scene_, layout.scene.width, layout.scene.height);
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    panes_.push_back(std::make_unique<OutputPane>(connection, egl, *outputs[i], role, title, scene_,
                                                  options, layout.parts[i]));
    group_.Add(panes_.back()->GetDisplay());
  }
}

SharedOutputShow::~SharedOutputShow() {
  // Members are destroyed in reverse order, so the mirrors go before the panes. The lead's context
  // would be left with pointers to dead mirrors if the list weren't emptied first.
  if (!mirrors_.empty()) panes_.front()->Context().MirrorOn({});
}

bool SharedOutputShow::Fits(const WaylandConnection& connection) {
  // Must come first: it proves that each covered output still exists and is ready, which lets the
  // lambda below dereference the lookup without a null check.
  if (!StillCovers(connection, covered_)) return false;
  bool shown = true;
  ForEachSurface([&](SaverSurface& surface) { shown = shown && !surface.Gone(); });
  if (!shown) return false;
  const auto output = [&](std::size_t i) -> const WaylandOutput& {
    return *connection.Output(covered_[i].output);
  };
  // Every mode lets its panes follow their outputs, but only a span gives up on a resize, since
  // its parts were laid out together for the old sizes.
  for (std::size_t i = 0; i < panes_.size(); ++i)
    if (panes_[i]->Follow(output(i)) && mode_ == MonitorMode::kSpan) return false;
  // Index 0 of covered_ is the lead, which has the pane, so mirrors_[0] follows covered_[1]; the
  // covers are offset likewise.
  for (std::size_t i = 0; i < mirrors_.size(); ++i) mirrors_[i]->Follow(output(i + 1));
  for (std::size_t i = 0; i < covers_.size(); ++i) covers_[i]->Follow(output(i + 1));
  return true;
}

bool SharedOutputShow::CloseRequested() {
  bool asked = false;
  ForEachSurface([&](SaverSurface& surface) { asked = asked || surface.CloseRequested(); });
  return asked;
}

void SharedOutputShow::Hide() {
  ForEachSurface([](SaverSurface& surface) { surface.Unmap(); });
}

}  // namespace lv
