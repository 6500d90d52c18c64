// The system's wall clock in local time (the time zone of TZ, else the system's), read anew at
// every call, so that a clock the user or the network sets is followed at once.
#pragma once

#include "interfaces/wall_clock.h"

namespace lv {

class LocalWallClock final : public WallClock {
 public:
  LocalTime Now() override;
  LocalTime At(long long instantMs) const override;
};

}  // namespace lv
