/*
 * Listener callbacks store each event's value in the WaylandOutput passed as their data pointer,
 * and done events raise the change count a reader can compare. The layout's position and size come
 * through a second listener, attached by DescribeWith. LogicalSize prefers the layout's size and
 * otherwise derives one from mode, turn and scale. Until the connection dispatches events, a new
 * object holds only its defaults.
 */
#include "wayland/wayland_output.h"

#include <algorithm>

namespace lv {

const wl_output_listener WaylandOutput::kListener = {
    .geometry =
        [](void* data, wl_output*, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
           std::int32_t, const char*, const char*, std::int32_t transform) {
          // 90 and 270 degrees, flipped or not
          static_cast<WaylandOutput*>(data)->turned_ = transform % 2 == 1;
        },
    .mode =
        [](void* data, wl_output*, std::uint32_t flags, std::int32_t width, std::int32_t height,
           std::int32_t) {
          // An output may also announce modes it is not using; those are ignored.
          if (flags & WL_OUTPUT_MODE_CURRENT)
            static_cast<WaylandOutput*>(data)->mode_ = PixelSize{width, height};
        },
    .done =
        [](void* data, wl_output*) {
          auto* output = static_cast<WaylandOutput*>(data);
          output->ready_ = true;
          ++output->changes_;
        },
    .scale =
        [](void* data, wl_output*, std::int32_t factor) {
          // LogicalSize divides by the scale, so it never falls below 1.
          static_cast<WaylandOutput*>(data)->scale_ = std::max(factor, 1);
        },
    .name = [](void* data, wl_output*,
               const char* name) { static_cast<WaylandOutput*>(data)->name_ = name; },
    .description = [](void*, wl_output*, const char*) {},
};

// From version 3 on, wl_output's done ends these too.
const zxdg_output_v1_listener WaylandOutput::kLayoutListener = {
    .logical_position =
        [](void* data, zxdg_output_v1*, std::int32_t x, std::int32_t y) {
          // The flag is needed because 0, 0 is also a valid position.
          auto* output = static_cast<WaylandOutput*>(data);
          output->placed_ = true;
          output->x_ = x;
          output->y_ = y;
        },
    .logical_size =
        [](void* data, zxdg_output_v1*, std::int32_t width, std::int32_t height) {
          static_cast<WaylandOutput*>(data)->layoutSize_ = PixelSize{width, height};
        },
    .done = [](void* data, zxdg_output_v1*) { ++static_cast<WaylandOutput*>(data)->changes_; },
    .name = [](void*, zxdg_output_v1*, const char*) {},
    .description = [](void*, zxdg_output_v1*, const char*) {},
};

// Version 4 is the newest whose events kListener handles, hence the cap.
WaylandOutput::WaylandOutput(wl_registry* registry, std::uint32_t globalName, std::uint32_t version)
    : output_(static_cast<wl_output*>(wl_registry_bind(registry, globalName, &wl_output_interface,
                                                       std::min<std::uint32_t>(version, 4)))),
      globalName_(globalName) {
  wl_output_add_listener(output_, &kListener, this);
}

void WaylandOutput::DescribeWith(zxdg_output_manager_v1* manager) {
  // A second layout object would overwrite the first, which would then never be destroyed.
  if (layout_) return;
  layout_ = zxdg_output_manager_v1_get_xdg_output(manager, output_);
  zxdg_output_v1_add_listener(layout_, &kLayoutListener, this);
}

PixelSize WaylandOutput::LogicalSize() const {
  if (layoutSize_.width > 0 && layoutSize_.height > 0) return layoutSize_;
  // A 3840 x 2160 mode turned at scale 2 gives 2160 x 3840, then 1080 x 1920; division drops any
  // remainder.
  const PixelSize onScreen =
      turned_ ? PixelSize{mode_.height, mode_.width} : PixelSize{mode_.width, mode_.height};
  return PixelSize{onScreen.width / scale_, onScreen.height / scale_};
}

WaylandOutput::~WaylandOutput() {
  if (layout_) zxdg_output_v1_destroy(layout_);
  // The release request exists only from version 3 on; older proxies are just destroyed on the
  // client's side.
  if (wl_output_get_version(output_) >= WL_OUTPUT_RELEASE_SINCE_VERSION)
    wl_output_release(output_);
  else
    wl_output_destroy(output_);
}

}  // namespace lv
