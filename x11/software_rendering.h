// Mesa's software rasteriser (llvmpipe), the OpenGL of machines without a GPU: virtual
// machines, remote desktops, CI. There the show's cost is the pixels the CPU fills, and two
// things about the driver let the saver fill fewer and wake fewer threads for them.
//
// SizeSoftwareRasterizer runs before the first OpenGL context exists (llvmpipe reads its
// thread count when it starts) and leaves a hardware driver alone; whether a context draws
// with it is gl/software_renderer.h's to say.
#pragma once

#include "gl/software_rasterizer.h"

namespace lv {

// Sets LP_NUM_THREADS from the X screen's size when the display will be drawn by Mesa's
// software rasteriser (LIBGL_ALWAYS_SOFTWARE or GALLIUM_DRIVER=llvmpipe asks for it, or the
// X server offers no direct rendering: neither DRI2 nor DRI3) and the user has not set it.
// Call before the QApplication is made.
void SizeSoftwareRasterizer();

}  // namespace lv
