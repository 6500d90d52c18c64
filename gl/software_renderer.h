// Whether a context draws with Mesa's software rasteriser (llvmpipe, or softpipe), asked of the
// driver itself: its swap copies the back buffer out and leaves it as it was, under GLX and EGL
// alike, so BackBuffer can live in the window's back buffer. The one place the renderer's name
// is read, for every window layer.
#pragma once

#include "gl/gl_context.h"

namespace lv {

// `context` is current.
bool DrawsInSoftware(GlContext& context);

}  // namespace lv
