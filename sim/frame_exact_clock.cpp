#include "sim/frame_exact_clock.h"

namespace lv {

void FrameExactClock::Sleep(int ms) {
  if (ms > 0) now_ += static_cast<std::uint32_t>(ms);
  // Unsigned differences, as the tick counts wrap.
  const auto ahead = static_cast<std::int32_t>(origin_ + now_ - real_.TickCount());
  if (ahead > 0)
    real_.Sleep(ahead);
  else if (ahead < -kMaxLagMs)
    origin_ = real_.TickCount() - now_;
}

}  // namespace lv
