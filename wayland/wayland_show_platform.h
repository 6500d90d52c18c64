// The shows layer's platform on Wayland (shows/show_platform.h): the outputs the compositor
// announces are the monitors once their values are complete (at their places in the
// compositor's layout from xdg-output, in logical units; where it says none, side by side in
// the order announced; none is primary, so the first leads), a saver surface on an output is a
// surface (on the layer shell's overlay or background layer where the compositor offers one,
// else a full-screen xdg-shell window), with an EGL context for the device
// (wayland/output_surface.h), black from shared memory (wayland/black_surface.h) or a mirror
// the lead's device copies into (wayland/mirrored_output.h). Lives on the connection's thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "render/monitor_modes.h"
#include "shows/show_platform.h"
#include "wayland/connection.h"
#include "wayland/egl_context.h"
#include "wayland/saver_surface.h"

namespace lv {

// Where the shows go.
struct ShowPlace {
  bool background = false;  // the background layer (a lock screen's), else above everything
  std::string onlyOutput;   // the one output of that name; every output when empty
  MonitorMode monitors = MonitorMode::kEach;  // how the shows use every output
};

class WaylandShowPlatform final : public ShowPlatform {
 public:
  // `endSaver`: what a close request on any surface calls.
  WaylandShowPlatform(WaylandConnection& connection, EglDisplay& egl, const ShowPlace& place,
                      std::function<void()> endSaver);

  std::vector<Monitor> Monitors() override;
  bool TakeChange() override;
  std::unique_ptr<ShowSurface> MakeSurface(const Monitor& monitor, SurfaceUse use,
                                           std::optional<int> drawScale) override;
  GlyphSource& Glyphs() override;
  std::unique_ptr<Display> Mirror(ShowSurface& lead, GlDevice& leadDevice,
                                  const std::vector<ShowSurface*>& copies) override;

 private:
  // An output as last seen: which one, and how often its values had changed.
  struct Seen {
    std::uint32_t output;
    unsigned changes;
    bool operator==(const Seen&) const = default;
  };
  bool Wanted(const WaylandOutput& output) const;
  bool StillSeen() const;

  WaylandConnection& connection_;
  EglDisplay& egl_;
  const std::string onlyOutput_;
  const SurfaceRole role_;
  const std::function<void()> endSaver_;
  std::vector<Seen> seen_;
  bool first_ = true;
};

}  // namespace lv
