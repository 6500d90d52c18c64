// What a host implements for the shows layer: the seam between the shows (which monitors get
// which show, how a sky spans them, the panes that draw it) and one window system. The X11
// host (x11/x11_show_platform.h) and the Wayland host (wayland/wayland_show_platform.h)
// implement it; a test implements it without any (tests/shows/fake_platform.h).
//
// The contract, all of it on the thread Main runs on:
// - Monitors(): the monitors there are now, in the host's order (its first is the lead where
//   none is primary), each at its place in the layout (shows/monitor.h). A host that cannot
//   say where a monitor lies places it to the right of those before it.
// - TakeChange(): whether a monitor came, went or changed its place, size or scale since the
//   last call; asked before every frame, so it costs nothing when nothing changed.
// - MakeSurface(): a full-screen surface on one monitor, black until something draws on it,
//   shown when it returns (its size known); its GL context once asked for. Throws
//   RuntimeError (GraphicsError mostly) when it cannot.
// - Glyphs(): the host's text engine, which every device it gets draws its text with.
// - Mirror(): the lead surface's every frame copied to the others, scaled to fit; the copies
//   are a display of the scene's group, called after the lead's renderer. Null where the host
//   cannot copy: every monitor then draws the scene itself.
// A surface presents through its GL context (gl/gl_context.h): the device swaps on it.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "gl/gl_context.h"
#include "gl/gl_device.h"
#include "interfaces/display.h"
#include "shows/monitor.h"

namespace lv {

// What a surface is for.
enum class SurfaceUse {
  kDrawn,   // a device draws on it through its context
  kBlack,   // nothing draws on it (the other monitors of the primary mode)
  kMirror,  // the lead's picture is copied into it (the other monitors of the mirror mode)
};

class ShowSurface {
 public:
  virtual ~ShowSurface() = default;

  // Its size in device pixels and its scale, as last taken.
  virtual PixelSize Pixels() const = 0;
  virtual int Scale() const = 0;
  // The context a device draws on it with; once, on a kDrawn surface.
  virtual std::unique_ptr<GlContext> MakeContext() = 0;
  // Takes what the window system said of the surface since the last call (a new size, a new
  // scale of its monitor); whether Pixels() or Scale() changed. Asked before every frame.
  virtual bool Follow() = 0;
  // Whether the window system will not show it again (its monitor went, it was closed).
  virtual bool Gone() const = 0;
  virtual void MakeTopmost() = 0;
  virtual void Hide() = 0;
};

class ShowPlatform {
 public:
  virtual ~ShowPlatform() = default;

  virtual std::vector<Monitor> Monitors() = 0;
  virtual bool TakeChange() = 0;
  // `drawScale`: the scale the surface draws at whatever its monitor's (a span's parts);
  // without, the monitor's own, followed as it changes.
  virtual std::unique_ptr<ShowSurface> MakeSurface(const Monitor& monitor, SurfaceUse use,
                                                   std::optional<int> drawScale) = 0;
  virtual GlyphSource& Glyphs() = 0;
  virtual std::unique_ptr<Display> Mirror(ShowSurface& lead, GlDevice& leadDevice,
                                          const std::vector<ShowSurface*>& copies) = 0;
};

}  // namespace lv
