// The real millisecond tick count (a monotonic clock, wrapping like a 32-bit tick counter)
// and the real sleep.
#pragma once

#include "interfaces/clock.h"

namespace lv {

class SystemClock : public Clock {
 public:
  std::uint32_t TickCount() override;
  void Sleep(int ms) override;
};

}  // namespace lv
