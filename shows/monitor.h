// A monitor as the shows see it, whatever the window system: the record a host reports, which
// of them get a show, and which one leads the modes that draw on one monitor only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lv {

struct Monitor {
  std::uint64_t id = 0;  // the host's, the same while the monitor stays plugged in
  std::string name;      // "DP-2", "HEADLESS-1"; for messages
  // Its area in the window system's layout, in the layout's units: logical ones where the
  // window system scales surfaces (Wayland), device pixels where it does not (X11).
  int x = 0, y = 0;
  int layoutWidth = 0, layoutHeight = 0;
  int width = 0, height = 0;  // in device pixels
  int scale = 1;              // the density: the overlay is drawn that much larger; at least 1
  bool primary = false;       // the one the window system calls primary; none where it has none
  bool operator==(const Monitor&) const = default;

  // Device pixels per layout unit: 1 where the layout is in device pixels.
  int PixelsPerUnit() const;
};

// The monitors that get a show, in order: each one whose area in the layout lies inside no
// other one's (mirrored outputs, a screen-wide virtual monitor would only get a second show
// under the first); of equal areas, the first.
std::vector<Monitor> MonitorsToCover(const std::vector<Monitor>& monitors);

// The monitor the mirror and primary modes draw on: the primary one when it is among
// `covered`, else the first. `covered` is not empty.
std::size_t LeadMonitor(const std::vector<Monitor>& covered);

}  // namespace lv
