// The wall clock of the tools that run the saver's loop: the local time given for the first
// frame (--wall-time), moving on with the simulated clock that paces the frames, so that a
// countdown or a clock comes out the same every run. A plain calendar with no time zone: no
// daylight-saving step and no leap second.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "interfaces/clock.h"
#include "interfaces/wall_clock.h"

namespace lv::tools {

class SimulatedWallClock final : public WallClock {
 public:
  // Now says `start` until `ticks` moves on, then `start` plus the milliseconds it moved.
  SimulatedWallClock(const LocalTime& start, Clock& ticks);
  LocalTime Now() override;
  LocalTime At(long long instantMs) const override;

 private:
  long long start_;
  Clock& ticks_;
  std::uint32_t startTick_;
};

// "YYYY-MM-DDTHH:MM:SS": a date that exists, in the years 0001..9999, and a time
// 00:00:00..23:59:59; nothing for any other text.
std::optional<LocalTime> ParseWallTime(std::string_view text);

}  // namespace lv::tools
