// The millisecond clock and the sleep that paces Main's wait. os/system_clock.h is the real
// one; sim/windowless_services.h has a simulated one that only Sleep moves.
#pragma once

#include <cstdint>

namespace lv {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::uint32_t TickCount() = 0;  // wraps after 2^32 ms, like a tick counter does
  virtual void Sleep(int ms) = 0;
};

}  // namespace lv
