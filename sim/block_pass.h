// The particle pass's first half. Sixteen slots at a time, every slot live at the start of the pass
// is moved (with its drag and gravity), and a slot whose rules this frame need nothing beyond its
// own fields (no draw of Rnd, no placement, no free, no error, no burst) gets its whole frame. The
// slots left over are marked for the walk, which takes them through their rules in slot order, so
// that every draw, placement and free happens in the order the slot-by-slot pass has them.
#pragma once

#include <cstdint>

#include "sim/frame_rules.h"
#include "sim/pool.h"

namespace lv {

struct WalkMarks {
  std::uint64_t walk[kSlotWords];     // live slots whose rules the walk runs
  std::uint64_t unmoved[kSlotWords];  // of those, the ones it must move first
  int live;                           // slots live at the start
};

// Needs frame.tenthsByProduct. False, with nothing done, on a processor without AVX2 (or not x86 at
// all): the walk then takes every slot.
bool PassBlocks(Pool& pool, const FrameRules& frame, std::int16_t showBursts, WalkMarks& marks);

}  // namespace lv
