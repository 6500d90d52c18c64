// llvmpipe's thread count on Wayland, from the largest output (each output's show has a context,
// and so a rasteriser, of its own), when Mesa will draw in software: asked for, or no GPU
// render node to draw with. Call before the first EGL context exists.
#pragma once

#include "wayland/connection.h"

namespace lv {

void SizeSoftwareRasterizer(const WaylandConnection& connection);

}  // namespace lv
