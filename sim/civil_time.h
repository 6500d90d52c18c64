// The calendar and the clock without a time zone: the instant at which UTC shows a local time's
// date and time, and the other way round. The countdown measures with it how far a zone's
// clock is ahead of UTC at an instant, and the simulated and fake clocks are UTC with it.
#pragma once

#include "interfaces/wall_clock.h"

namespace lv {

// Milliseconds since 1970-01-01 00:00 of the time's date and time of day (its instantMs aside).
long long CivilMs(const LocalTime& time);

// The date and time of day UTC shows at the instant, which it carries.
LocalTime UtcTimeAt(long long instantMs);

}  // namespace lv
