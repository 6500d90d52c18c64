/*
 * Counts milliseconds on the steady clock and sleeps by blocking the calling thread.
 */
#include "os/system_clock.h"

#include <chrono>
#include <thread>

namespace lv {

std::uint32_t SystemClock::TickCount() {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  // The cast keeps the count modulo 2^32: 4294967297 ms reads as 1.
  return static_cast<std::uint32_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

void SystemClock::Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

}  // namespace lv
