#include "wayland/wayland_output.h"

#include <algorithm>

namespace lv {

const wl_output_listener WaylandOutput::kListener = {
    .geometry = [](void*, wl_output*, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                   std::int32_t, const char*, const char*, std::int32_t) {},
    .mode =
        [](void* data, wl_output*, std::uint32_t flags, std::int32_t width, std::int32_t height,
           std::int32_t) {
          if (flags & WL_OUTPUT_MODE_CURRENT)
            static_cast<WaylandOutput*>(data)->mode_ = PixelSize{width, height};
        },
    .done = [](void* data, wl_output*) { static_cast<WaylandOutput*>(data)->ready_ = true; },
    .scale =
        [](void* data, wl_output*, std::int32_t factor) {
          static_cast<WaylandOutput*>(data)->scale_ = std::max(factor, 1);
        },
    .name = [](void* data, wl_output*,
               const char* name) { static_cast<WaylandOutput*>(data)->name_ = name; },
    .description = [](void*, wl_output*, const char*) {},
};

WaylandOutput::WaylandOutput(wl_registry* registry, std::uint32_t globalName, std::uint32_t version)
    : output_(static_cast<wl_output*>(wl_registry_bind(registry, globalName, &wl_output_interface,
                                                       std::min<std::uint32_t>(version, 4)))),
      globalName_(globalName) {
  wl_output_add_listener(output_, &kListener, this);
}

WaylandOutput::~WaylandOutput() {
  if (wl_output_get_version(output_) >= WL_OUTPUT_RELEASE_SINCE_VERSION)
    wl_output_release(output_);
  else
    wl_output_destroy(output_);
}

}  // namespace lv
