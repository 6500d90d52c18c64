// How many worker threads Mesa's software rasteriser (llvmpipe) gets, for the window layers to
// set before the first OpenGL context exists (llvmpipe reads its thread count when it starts):
// x11/software_rendering.h from the X screen, the Wayland layer from its outputs.
#pragma once

namespace lv {

// llvmpipe's worker threads for a screen of `pixels` on a machine with `cores`: enough to
// fill the show's passes well within its tick, and no more, since every thread costs CPU
// time of its own at every scene and a small screen keeps few of them busy.
int SoftwareRasterizerThreads(long long pixels, int cores);

// Whether the user asked Mesa for its software rasteriser (LIBGL_ALWAYS_SOFTWARE, or
// GALLIUM_DRIVER=llvmpipe), and whether GALLIUM_DRIVER names another driver.
bool SoftwareRenderingAsked();
bool OtherGalliumDriverAsked();

// Sets LP_NUM_THREADS for a screen of `pixels` on the cores this process may run on, unless it
// is set.
void SetSoftwareRasterizerThreads(long long pixels);

}  // namespace lv
