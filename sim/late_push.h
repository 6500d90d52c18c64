// The swerving stars whose push and drag the blocks left for after the walk (WalkMarks::pushLater),
// pushed and dragged four at a time.
#pragma once

#include <cstdint>

#include "sim/frame_rules.h"
#include "sim/pool.h"

namespace lv {

// Gives each star marked in `due` the push and the drag the walk would, in the same operations,
// and leaves in `left` the ones it could not (a spin angle outside 0..6, or a field that would not
// fit 16 bits) for the push one star at a time, which stores and raises field by field. Only after
// PassBlocks has returned true: it needs AVX2.
void PushAndDragInFours(Pool& pool, const FrameRules& frame, const std::uint64_t (&due)[kSlotWords],
                        std::uint64_t (&left)[kSlotWords]);

}  // namespace lv
