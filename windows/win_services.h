// Main's services on Win32: the tick count and its sleep (the system timer at 1 ms for the
// run, so that the wait's 10 ms sleeps last 10 ms and not a 15.6 ms timer tick), the local
// wall clock, the platform's own cursor counter (ShowCursor), and the end of the process.
#pragma once

#include "interfaces/clock.h"
#include "interfaces/cursor.h"
#include "interfaces/program_end.h"
#include "interfaces/wall_clock.h"

namespace lv {

class WinClock final : public Clock {
 public:
  WinClock();
  ~WinClock() override;
  WinClock(const WinClock&) = delete;
  WinClock& operator=(const WinClock&) = delete;
  std::uint32_t TickCount() override;
  void Sleep(int ms) override;
};

class WinWallClock final : public WallClock {
 public:
  LocalTime Now() override;
  LocalTime At(long long instantMs) const override;
};

class WinCursor final : public CursorCounter {
 public:
  int ShowCursor(bool show) override;
};

class WinProgramEnd final : public ProgramEnd {
 public:
  [[noreturn]] void End(int status) override;
};

}  // namespace lv
