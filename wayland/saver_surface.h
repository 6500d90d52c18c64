// One output's surface of the show and what the compositor says of it: a layer-shell surface
// anchored to every edge of its output (the overlay layer with the keyboard, or the background
// layer without), or, where there is no layer shell, an xdg-shell toplevel full screen on it.
// The compositor's configure gives its size; frame callbacks say when it takes the next frame.
// Lives on the connection's thread.
#pragma once

#include <wayland-client.h>

#include <chrono>
#include <cstdint>
#include <optional>

#include "gl/gl_context.h"
#include "wayland/connection.h"

namespace lv {

enum class SurfaceRole {
  kOverlay,     // above every window and panel, taking the keyboard
  kBackground,  // below everything: a lock screen's background; no input
  kFullScreen,  // an ordinary window, full screen on its output
};

class SaverSurface {
 public:
  // Commits the new surface without a buffer: the compositor answers with a configure.
  // kOverlay and kBackground need the connection's layer shell, kFullScreen its window manager.
  SaverSurface(WaylandConnection& connection, wl_output* output, SurfaceRole role);
  ~SaverSurface();
  SaverSurface(const SaverSurface&) = delete;
  SaverSurface& operator=(const SaverSurface&) = delete;

  wl_surface* WlSurface() const { return surface_; }

  // A configure not taken yet: the size in the output's logical units, a side of 0 left to us.
  // Taking it acknowledges it, so the next commit must bring a buffer of that size.
  bool HasConfigure() const { return configure_.has_value(); }
  PixelSize TakeConfigure();
  // Waits for the compositor's first configure; throws GraphicsError when it gives none or
  // closes the surface at once.
  void AwaitFirstConfigure(WaylandConnection& connection) const;
  // Takes the configure and sets the buffer scale of the next commit: the configure's size on
  // `output` at `scale`, in device pixels, a side the compositor left to us the output's own.
  PixelSize TakeConfigureAt(const WaylandOutput& output, int scale);
  // After a configure or a new `scale`: the size the surface takes in device pixels, a new
  // scale alone keeping `now` (at `nowScale`) in logical units; nothing when neither came.
  std::optional<PixelSize> FollowTo(const WaylandOutput& output, int scale, PixelSize now,
                                    int nowScale);
  // Whether the compositor will not show the surface again (its output went) or asks the
  // window to close.
  bool Gone() const { return gone_; }
  bool CloseRequested() const { return closeRequested_; }

  // The buffer scale of the next commit.
  void SetScale(int scale);
  // Asks for the callback of the frame the next commit brings.
  void RequestFrame();
  // Whether a frame asked for has not been shown yet: the compositor takes no further one.
  bool FramePending() const { return frame_ != nullptr; }
  // Whether the frame asked for is overdue: the output is off, or nothing of the surface shows.
  bool Stalled() const;
  // Takes the surface off the screen (a null buffer).
  void Unmap();

 private:
  static const zwlr_layer_surface_v1_listener kLayerListener;
  static const xdg_surface_listener kXdgSurfaceListener;
  static const xdg_toplevel_listener kToplevelListener;
  static const wl_callback_listener kFrameListener;

  wl_surface* surface_;
  zwlr_layer_surface_v1* layer_ = nullptr;
  xdg_surface* xdgSurface_ = nullptr;
  xdg_toplevel* toplevel_ = nullptr;

  struct Configure {
    std::uint32_t serial;
    PixelSize size;
  };
  std::optional<Configure> configure_;
  PixelSize toplevelSize_;  // the toplevel's configure, until its xdg_surface's ends it
  bool gone_ = false, closeRequested_ = false;
  wl_callback* frame_ = nullptr;
  std::chrono::steady_clock::time_point frameAsked_;
};

}  // namespace lv
