/*
 * Creates a Wayland surface as a layer surface or an xdg toplevel and turns the compositor's
 * events into state its owner polls. The listeners mostly just record; a configure is acknowledged
 * only when the owner takes it. The order is construction, AwaitFirstConfigure, TakeConfigureAt,
 * then FollowTo after later configures or scale changes. Buffer scale and frame requests wait for
 * the owner's next commit.
 */
#include "wayland/saver_surface.h"

#include <limits>

#include "base/errors.h"

namespace lv {

namespace {

// A frame callback that takes this long was not on the way: its output is off, or nothing of
// the surface shows. A shown output answers within a refresh or two.
constexpr std::chrono::milliseconds kFrameOverdue{250};

// A compositor answers a new surface within a roundtrip or two.
constexpr std::chrono::seconds kConfigureWait{1};

constexpr std::uint32_t kEveryEdge =
    ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP | ZWLR_LAYER_SURFACE_V1_ANCHOR_BOTTOM |
    ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT | ZWLR_LAYER_SURFACE_V1_ANCHOR_RIGHT;

// The listeners are registered with `this` as their data, so the object must keep its address
// while its proxies live.
SaverSurface* Of(void* data) { return static_cast<SaverSurface*>(data); }

}  // namespace

const zwlr_layer_surface_v1_listener SaverSurface::kLayerListener = {
    .configure =
        [](void* data, zwlr_layer_surface_v1*, std::uint32_t serial, std::uint32_t width,
           std::uint32_t height) {
          // A newer configure replaces one not yet taken; acknowledging the latest serial covers
          // the earlier ones too.
          Of(data)->configure_ =
              Configure{serial, PixelSize{static_cast<int>(width), static_cast<int>(height)}};
        },
    .closed = [](void* data, zwlr_layer_surface_v1*) { Of(data)->gone_ = true; },
};

const xdg_surface_listener SaverSurface::kXdgSurfaceListener = {
    .configure =
        [](void* data, xdg_surface*, std::uint32_t serial) {
          Of(data)->configure_ = Configure{serial, Of(data)->toplevelSize_};
        },
};

const xdg_toplevel_listener SaverSurface::kToplevelListener = {
    .configure =
        [](void* data, xdg_toplevel*, std::int32_t width, std::int32_t height, wl_array*) {
          // No configure yet: HasConfigure stays as it was until the xdg_surface event brings the
          // serial to acknowledge.
          Of(data)->toplevelSize_ = PixelSize{width, height};
        },
    .close = [](void* data, xdg_toplevel*) { Of(data)->closeRequested_ = true; },
    .configure_bounds = [](void*, xdg_toplevel*, std::int32_t, std::int32_t) {},
    .wm_capabilities = [](void*, xdg_toplevel*, wl_array*) {},
};

const wl_callback_listener SaverSurface::kFrameListener = {
    .done =
        [](void* data, wl_callback* callback, std::uint32_t) {
          // A frame callback fires once. Clearing frame_ ends FramePending and keeps RequestFrame
          // and the destructor from destroying it again.
          wl_callback_destroy(callback);
          Of(data)->frame_ = nullptr;
        },
};

SaverSurface::SaverSurface(WaylandConnection& connection, wl_output* output, SurfaceRole role)
    : surface_(wl_compositor_create_surface(connection.Compositor())) {
  if (role == SurfaceRole::kFullScreen) {
    if (!connection.WindowManager())
      throw GraphicsError("the compositor offers neither layer shell nor xdg-shell");
    xdgSurface_ = xdg_wm_base_get_xdg_surface(connection.WindowManager(), surface_);
    xdg_surface_add_listener(xdgSurface_, &kXdgSurfaceListener, this);
    toplevel_ = xdg_surface_get_toplevel(xdgSurface_);
    xdg_toplevel_add_listener(toplevel_, &kToplevelListener, this);
    xdg_toplevel_set_title(toplevel_, "Lumivane Plus");
    xdg_toplevel_set_app_id(toplevel_, "lumivane");
    xdg_toplevel_set_fullscreen(toplevel_, output);
  } else {
    const bool overlay = role == SurfaceRole::kOverlay;
    layer_ = zwlr_layer_shell_v1_get_layer_surface(
        connection.LayerShell(), surface_, output,
        overlay ? ZWLR_LAYER_SHELL_V1_LAYER_OVERLAY : ZWLR_LAYER_SHELL_V1_LAYER_BACKGROUND,
        overlay ? "screensaver" : "wallpaper");
    zwlr_layer_surface_v1_add_listener(layer_, &kLayerListener, this);
    // 0 by 0 leaves the size to the compositor, which the protocol allows only with opposite edges
    // anchored by the time of the commit.
    zwlr_layer_surface_v1_set_size(layer_, 0, 0);
    zwlr_layer_surface_v1_set_anchor(layer_, kEveryEdge);
    // Over panels and docks too, not beside them.
    zwlr_layer_surface_v1_set_exclusive_zone(layer_, -1);
    zwlr_layer_surface_v1_set_keyboard_interactivity(
        layer_, overlay ? ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_EXCLUSIVE
                        : ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_NONE);
  }
  // Every pixel is opaque: the compositor need draw nothing under the surface.
  wl_region* everything = wl_compositor_create_region(connection.Compositor());
  // The compositor clips the region to the surface, so this one serves later sizes too.
  wl_region_add(everything, 0, 0, std::numeric_limits<std::int32_t>::max(),
                std::numeric_limits<std::int32_t>::max());
  wl_surface_set_opaque_region(surface_, everything);
  // The surface has its own copy of the region by now.
  wl_region_destroy(everything);
  wl_surface_commit(surface_);
}

SaverSurface::~SaverSurface() {
  // The protocols want role objects gone before their wl_surface, and the toplevel before its
  // xdg_surface.
  if (frame_) wl_callback_destroy(frame_);
  if (layer_) zwlr_layer_surface_v1_destroy(layer_);
  if (toplevel_) xdg_toplevel_destroy(toplevel_);
  if (xdgSurface_) xdg_surface_destroy(xdgSurface_);
  wl_surface_destroy(surface_);
}

// Call only when HasConfigure: the optional is read unchecked. Clearing it means each configure is
// acknowledged once.
PixelSize SaverSurface::TakeConfigure() {
  const Configure c = *configure_;
  configure_.reset();
  if (layer_)
    zwlr_layer_surface_v1_ack_configure(layer_, c.serial);
  else
    xdg_surface_ack_configure(xdgSurface_, c.serial);
  return c.size;
}

void SaverSurface::AwaitFirstConfigure(WaylandConnection& connection) const {
  const auto deadline = std::chrono::steady_clock::now() + kConfigureWait;
  // The listeners set configure_ and gone_ during Roundtrip, so even a const method sees them
  // change. A surface both configured and closed counts as closed.
  while (!HasConfigure() && !gone_) {
    if (!connection.Roundtrip()) throw GraphicsError("the Wayland connection closed");
    if (std::chrono::steady_clock::now() > deadline)
      throw GraphicsError("the compositor gave the surface no size");
  }
  if (gone_) throw GraphicsError("the compositor closed the surface at once");
}

PixelSize SaverSurface::TakeConfigureAt(const WaylandOutput& output, int scale) {
  const PixelSize logical = TakeConfigure();
  SetScale(scale);
  const PixelSize whole = output.LogicalSize();
  // On a 1920 by 1080 output at scale 2, a configure of 0 by 1000 gives 3840 by 2000.
  return PixelSize{(logical.width > 0 ? logical.width : whole.width) * scale,
                   (logical.height > 0 ? logical.height : whole.height) * scale};
}

std::optional<PixelSize> SaverSurface::FollowTo(const WaylandOutput& output, int scale,
                                                PixelSize now, int nowScale) {
  // A waiting configure goes first, as it must be acknowledged, and brings any new scale along.
  if (HasConfigure()) return TakeConfigureAt(output, scale);
  if (scale == nowScale) return std::nullopt;
  SetScale(scale);
  // Dividing first returns to logical units: 3840 by 2160 at scale 2 becomes 1920 by 1080 at scale
  // 1. nowScale must not be 0.
  return PixelSize{now.width / nowScale * scale, now.height / nowScale * scale};
}

void SaverSurface::SetScale(int scale) { wl_surface_set_buffer_scale(surface_, scale); }

void SaverSurface::RequestFrame() {
  // At most one callback is outstanding; an older one is dropped so that its late answer cannot
  // clear the new frame_.
  if (frame_) wl_callback_destroy(frame_);
  frame_ = wl_surface_frame(surface_);
  wl_callback_add_listener(frame_, &kFrameListener, this);
  frameAsked_ = std::chrono::steady_clock::now();
}

bool SaverSurface::Stalled() const {
  // False when no frame is pending, however long ago the last was asked for.
  return frame_ && std::chrono::steady_clock::now() - frameAsked_ > kFrameOverdue;
}

void SaverSurface::Unmap() {
  wl_surface_attach(surface_, nullptr, 0, 0);
  wl_surface_commit(surface_);
}

}  // namespace lv
