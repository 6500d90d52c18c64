// A clock for measuring: time moves on by exactly what each Sleep asked for and by nothing
// else, so the show steps by its frames alone and two runs with one seed draw the same frames,
// however busy the machine. It still paces the show as the real clock would: each Sleep waits
// until the real clock has caught up with it. A lag longer than kMaxLagMs (a machine too slow
// for the tick) is let go rather than made up in a burst of frames.
#pragma once

#include <cstdint>

#include "interfaces/clock.h"

namespace lv {

class FrameExactClock : public Clock {
 public:
  static constexpr std::int32_t kMaxLagMs = 100;

  explicit FrameExactClock(Clock& real) : real_(real), origin_(real.TickCount()) {}
  std::uint32_t TickCount() override { return now_; }
  void Sleep(int ms) override;

 private:
  Clock& real_;
  std::uint32_t origin_;  // the real time at which this clock read 0
  std::uint32_t now_ = 0;
};

}  // namespace lv
