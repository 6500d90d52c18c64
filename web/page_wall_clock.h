// The local time as the browser gives it (its clock and its time zone, which emscripten's C
// library asks it for), for the countdown and the clock in the corner. The system's clock of
// the other hosts (os/local_wall_clock.h) is no part of the web build: the rest of os/ is POSIX
// that a browser does not have.
#pragma once

#include "interfaces/wall_clock.h"

namespace lv {

class PageWallClock final : public WallClock {
 public:
  LocalTime Now() override;
  LocalTime At(long long instantMs) const override;
};

}  // namespace lv
