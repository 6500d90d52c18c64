// The copies of the mirror mode: the back buffer of a context's window, about to be shown,
// blitted into every mirror target, scaled to fit and centred where the sizes differ, with
// black around it (render/fitted_copy.h). Leaves the device's colour-mask convention (no alpha
// written) as it found it and the context current on a target; the caller makes it current on
// its own window again. Throws GraphicsError.
#pragma once

#include <vector>

#include "gl/gl_context.h"
#include "gl/mirror_target.h"

namespace lv {

void CopyToMirrors(GlContext& context, const std::vector<MirrorTarget*>& targets);

}  // namespace lv
