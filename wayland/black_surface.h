// An output without a show of its own (the monitor mode "primary"): a saver surface on it that
// shows black, from a buffer of shared memory as the kernel hands it over (zeroes are black in
// XRGB8888), so nothing is drawn for it at all. The buffer is at the surface's logical size,
// buffer scale 1: the compositor scales one colour up for free. Clicks and keys on it end the
// show as on any saver surface. Lives on the connection's thread.
#pragma once

#include <wayland-client.h>

#include <functional>

#include "gl/gl_context.h"
#include "shows/show_platform.h"
#include "wayland/connection.h"
#include "wayland/saver_surface.h"

namespace lv {

class BlackSurface final : public ShowSurface {
 public:
  // Waits for the first configure and shows the black buffer; throws GraphicsError.
  BlackSurface(WaylandConnection& connection, const WaylandOutput& output, SurfaceRole role,
               std::function<void()> endSaver);
  ~BlackSurface() override;
  BlackSurface(const BlackSurface&) = delete;
  BlackSurface& operator=(const BlackSurface&) = delete;

  PixelSize Pixels() const override { return pixels_; }
  int Scale() const override { return 1; }
  std::unique_ptr<GlContext> MakeContext() override { return nullptr; }
  // After a configure: a black buffer of the new size.
  bool Follow() override;
  bool Gone() const override;
  void MakeTopmost() override {}
  void Hide() override;

 private:
  // `size`: the configure's, at buffer scale 1.
  void ShowBlack(PixelSize size);

  WaylandConnection& connection_;
  const std::uint32_t output_;
  const std::function<void()> endSaver_;
  wl_shm* memory_;
  SaverSurface surface_;
  PixelSize pixels_;
  wl_buffer* buffer_ = nullptr;
};

}  // namespace lv
