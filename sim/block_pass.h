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
  // Swerving stars whose push and drag wait until the walk is over (see PassBlocks).
  std::uint64_t pushLater[kSlotWords];
  std::uint64_t free[kSlotWords];  // slots free at the start (SlotUsed 0)
  int liveCount;                   // slots live at the start
};

// A swerving star inside its push window, whose life does not run out and whose velocity is too
// small for the push and the drag to overflow, is moved here, gets its alpha and its life, and is
// marked to be pushed and dragged after the walk: its spin angles, if still to draw, and the spark
// it sheds need the walk, but nothing in the walk reads its velocity, so only the order of its own
// fields' changes matters.
//
// Needs frame.tenthsByProduct. False, with nothing done, on a processor without AVX2 (or not x86 at
// all): the walk then takes every slot.
bool PassBlocks(Pool& pool, const FrameRules& frame, std::int16_t showBursts, WalkMarks& marks);

}  // namespace lv
