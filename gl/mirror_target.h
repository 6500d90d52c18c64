// A surface a device copies each frame it shows into, before its own swap: another monitor's
// window of the mirror mode, made by a window layer on the device's display and config. The
// scene is never drawn there, so a copy costs a blit and a swap.
#pragma once

#include "gl/gl_context.h"

namespace lv {

class MirrorTarget {
 public:
  virtual ~MirrorTarget() = default;

  // Its size in device pixels.
  virtual PixelSize Pixels() const = 0;
  // Whether it takes a frame now; when not, this frame is not copied to it.
  virtual bool TakesFrame() const = 0;
  // Makes the device's context current drawing into this surface's default framebuffer and
  // reading from the device's window's back buffer.
  virtual void BindForCopy() = 0;
  // Shows what the copy drew.
  virtual void Present() = 0;
};

}  // namespace lv
