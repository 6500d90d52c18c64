/*
 * Moves simulated time and turns the program's end into an exception.
 */
#include "sim/windowless_services.h"

namespace lv {

void SimulatedClock::Sleep(int ms) {
  if (!gaps.empty()) {
    now += gaps.front();
    gaps.pop_front();
  } else {
    // Unclamped, an ms of -1 would wrap and set the clock back by 1.
    now += static_cast<std::uint32_t>(ms > 0 ? ms : 0);
  }
}

void ThrowingEnd::End(int status) { throw ProgramEnded{status}; }

}  // namespace lv
