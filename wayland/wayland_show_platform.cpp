/*
 * Presents the compositor's outputs as monitors and makes the surfaces that shows draw on.
 * TakeChange tells the caller when the wanted outputs differ from the last time it reported,
 * Monitors lists them, and MakeSurface turns one entry back into an output through its id. Mirror
 * then ties surfaces already made to the lead's device. One filter, Wanted, decides for both the
 * listing and the change check, so an output that is left out never counts as a change.
 */
#include "wayland/wayland_show_platform.h"

#include "base/errors.h"
#include "wayland/black_surface.h"
#include "wayland/freetype_glyphs.h"
#include "wayland/mirrored_output.h"
#include "wayland/output_surface.h"

namespace lv {

namespace {

// The mirror's copies happen at the lead device's every swap: nothing to do at the group's
// calls. Takes the copies back from the device when the show ends.
class DeviceMirror final : public Display {
 public:
  DeviceMirror(GlDevice& device, std::vector<MirrorTarget*> targets) : device_(device) {
    device_.MirrorTo(std::move(targets));
  }
  ~DeviceMirror() override { device_.MirrorTo({}); }
  DeviceMirror(const DeviceMirror&) = delete;
  DeviceMirror& operator=(const DeviceMirror&) = delete;

  void DrawGlowSprite() override {}
  void ClearBackBuffer() override {}
  void PrepareText() override {}
  void StartScene() override {}
  void DrawParticles() override {}
  void ComposeFirstHalf() override {}
  void ComposeSecondHalf() override {}

 private:
  GlDevice& device_;
};

}  // namespace

// Without a layer shell the role is full screen even when the place asks for the background.
WaylandShowPlatform::WaylandShowPlatform(WaylandConnection& connection, EglDisplay& egl,
                                         const ShowPlace& place, std::function<void()> endSaver)
    : connection_(connection),
      egl_(egl),
      onlyOutput_(place.onlyOutput),
      role_(!connection.LayerShell()
                ? SurfaceRole::kFullScreen
                : (place.background ? SurfaceRole::kBackground : SurfaceRole::kOverlay)),
      endSaver_(std::move(endSaver)) {}

// An output that gives no name has an empty one, so it matches only when no particular output is
// asked for.
bool WaylandShowPlatform::Wanted(const WaylandOutput& output) const {
  return output.Ready() && (onlyOutput_.empty() || output.Name() == onlyOutput_);
}

std::vector<Monitor> WaylandShowPlatform::Monitors() {
  std::vector<Monitor> monitors;
  // Places are used only if every wanted output has one; mixing real places with side-by-side ones
  // could make monitors overlap.
  bool placed = true;
  for (const auto& output : connection_.Outputs())
    if (Wanted(*output)) placed = placed && output->Placed();
  int right = 0;
  for (const auto& output : connection_.Outputs()) {
    if (!Wanted(*output)) continue;
    const PixelSize size = output->LogicalSize();
    const int scale = output->Scale();
    // Without places, outputs 1920 and 1280 wide land at x 0 and 1920, both at y 0.
    const int x = placed ? output->X() : right;
    // Sizes go in twice, logical and then in device pixels: 1280 x 720 at scale 2 also gives 2560
    // x 1440.
    monitors.push_back(Monitor{output->GlobalName(), output->Name(), x, placed ? output->Y() : 0,
                               size.width, size.height, size.width * scale, size.height * scale,
                               scale, false});
    right = x + size.width;
  }
  return monitors;
}

// Allocates nothing unless the outputs changed.
bool WaylandShowPlatform::StillSeen() const {
  std::size_t i = 0;
  for (const auto& output : connection_.Outputs()) {
    if (!Wanted(*output)) continue;
    // The comparison is by position, so a changed order counts as a change. The size test guards
    // the index when there are more outputs than before; the final one catches fewer.
    if (i == seen_.size() || seen_[i] != Seen{output->GlobalName(), output->Changes()})
      return false;
    ++i;
  }
  return i == seen_.size();
}

bool WaylandShowPlatform::TakeChange() {
  // The first call reports a change even with no outputs, when the empty list would otherwise
  // match the empty record.
  if (!first_ && StillSeen()) return false;
  first_ = false;
  seen_.clear();
  for (const auto& output : connection_.Outputs())
    if (Wanted(*output)) seen_.push_back(Seen{output->GlobalName(), output->Changes()});
  return true;
}

std::unique_ptr<ShowSurface> WaylandShowPlatform::MakeSurface(const Monitor& monitor,
                                                              SurfaceUse use,
                                                              std::optional<int> drawScale) {
  const WaylandOutput* output = connection_.Output(static_cast<std::uint32_t>(monitor.id));
  // The caller's list of monitors may be older than the connection's outputs, so the lookup can
  // fail.
  if (!output) throw GraphicsError("the output " + monitor.name + " is gone");
  switch (use) {
    case SurfaceUse::kBlack:
      return std::make_unique<BlackSurface>(connection_, *output, role_, endSaver_);
    case SurfaceUse::kMirror:
      return std::make_unique<MirroredOutput>(connection_, egl_, *output, role_, endSaver_);
    case SurfaceUse::kDrawn:
      break;
  }
  return std::make_unique<OutputSurface>(connection_, egl_, *output, role_, drawScale, endSaver_);
}

GlyphSource& WaylandShowPlatform::Glyphs() { return SaverGlyphs(); }

// The casts are unchecked: the lead must have been made by MakeSurface for kDrawn and each copy
// for kMirror. A lead without a context gives null before any copy is touched.
std::unique_ptr<Display> WaylandShowPlatform::Mirror(ShowSurface& lead, GlDevice& leadDevice,
                                                     const std::vector<ShowSurface*>& copies) {
  EglContext* context = static_cast<OutputSurface&>(lead).Context();
  if (!context) return nullptr;
  std::vector<MirrorTarget*> targets;
  for (ShowSurface* copy : copies) {
    auto* mirror = static_cast<MirroredOutput*>(copy);
    // Each copy is given the lead's context before the device learns of it as a target.
    mirror->CopyWith(*context);
    targets.push_back(mirror);
  }
  return std::make_unique<DeviceMirror>(leadDevice, std::move(targets));
}

}  // namespace lv
