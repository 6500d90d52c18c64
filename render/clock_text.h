// The local time ("23:59") small at the bottom right corner, on the line of the camera text,
// in the overlay's style: for the choice of a clock on every show (--clock). Its text lives in
// a buffer of its own: a frame allocates nothing.
#pragma once

#include "render/graphics_device.h"
#include "sim/scene.h"

namespace lv {

class ClockText {
 public:
  // With BackBuffer's text style the overlay's at `overlayScale`; nothing before the scene has
  // a wall time.
  void Draw(const Scene& s, GraphicsDevice& device, int overlayScale);

 private:
  char text_[8] = {};
};

}  // namespace lv
