// One output (monitor) the compositor announces: its wl_output, and what the output's events
// say of it (its name from version 4 on, its scale, its current mode), once they are complete
// (the done event); and, where the compositor has xdg-output, its place and size in the
// compositor's layout (wl_output's own position is 0, 0 on wlroots whatever the layout). Made and
// ended by the connection as the output's global comes and goes.
#pragma once

#include <wayland-client.h>

#include <cstdint>
#include <string>

#include "gl/gl_context.h"
#include "xdg-output-unstable-v1-client-protocol.h"

namespace lv {

class WaylandOutput {
 public:
  // Binds the global (wl_output of version `version`, up to 4).
  WaylandOutput(wl_registry* registry, std::uint32_t globalName, std::uint32_t version);
  ~WaylandOutput();
  WaylandOutput(const WaylandOutput&) = delete;
  WaylandOutput& operator=(const WaylandOutput&) = delete;

  // Asks the layout's values of the output (once, when the compositor has xdg-output).
  void DescribeWith(zxdg_output_manager_v1* manager);

  wl_output* Proxy() const { return output_; }
  std::uint32_t GlobalName() const { return globalName_; }
  // Whether the first done event has come: only then are the values below the output's.
  bool Ready() const { return ready_; }
  // "HEADLESS-1", "DP-2"; empty before version 4.
  const std::string& Name() const { return name_; }
  int Scale() const { return scale_; }
  // The current mode in device pixels; 0 x 0 when the output said none.
  PixelSize Mode() const { return mode_; }
  // Whether xdg-output has said where the output lies; and where its top-left corner lies in
  // the compositor's layout, in logical units (0, 0 until it has).
  bool Placed() const { return placed_; }
  int X() const { return x_; }
  int Y() const { return y_; }
  // Its size in the layout: xdg-output's, else the mode turned as the output is, over the scale.
  PixelSize LogicalSize() const;
  // One more every time the output's values changed (every done event).
  unsigned Changes() const { return changes_; }

 private:
  static const wl_output_listener kListener;
  static const zxdg_output_v1_listener kLayoutListener;

  wl_output* output_;
  zxdg_output_v1* layout_ = nullptr;
  std::uint32_t globalName_;
  bool ready_ = false;
  std::string name_;
  bool placed_ = false;
  int x_ = 0, y_ = 0;
  bool turned_ = false;  // by a quarter turn: its mode's width is its height on screen
  int scale_ = 1;
  PixelSize mode_;
  PixelSize layoutSize_;  // 0 x 0 until xdg-output says
  unsigned changes_ = 0;
};

}  // namespace lv
