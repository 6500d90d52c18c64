// The scene's screenWidth and screenHeight from the size in device pixels of the window the
// show draws on. The scene keeps them as 16-bit numbers: an empty window, or a side above
// 32767 pixels, is a GraphicsError.
#pragma once

#include "sim/scene.h"

namespace lv {

void SetScreenSize(Scene& scene, int width, int height);

}  // namespace lv
