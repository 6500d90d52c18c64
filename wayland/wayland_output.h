// One output (monitor) the compositor announces: its wl_output, and what the output's events
// say of it (its name from version 4 on, its scale, its current mode), once they are complete
// (the done event). Made and ended by the connection as the output's global comes and goes.
#pragma once

#include <wayland-client.h>

#include <cstdint>
#include <string>

#include "gl/gl_context.h"

namespace lv {

class WaylandOutput {
 public:
  // Binds the global (wl_output of version `version`, up to 4).
  WaylandOutput(wl_registry* registry, std::uint32_t globalName, std::uint32_t version);
  ~WaylandOutput();
  WaylandOutput(const WaylandOutput&) = delete;
  WaylandOutput& operator=(const WaylandOutput&) = delete;

  wl_output* Proxy() const { return output_; }
  std::uint32_t GlobalName() const { return globalName_; }
  // Whether the first done event has come: only then are the values below the output's.
  bool Ready() const { return ready_; }
  // "HEADLESS-1", "DP-2"; empty before version 4.
  const std::string& Name() const { return name_; }
  int Scale() const { return scale_; }
  // The current mode in device pixels; 0 x 0 when the output said none.
  PixelSize Mode() const { return mode_; }

 private:
  static const wl_output_listener kListener;

  wl_output* output_;
  std::uint32_t globalName_;
  bool ready_ = false;
  std::string name_;
  int scale_ = 1;
  PixelSize mode_;
};

}  // namespace lv
