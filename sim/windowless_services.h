// Main's platform services without a window, for the tools that run the saver's own loop and
// for the tests: a simulated millisecond clock that only Sleep moves, so every wait measures
// exactly its sleeps (or the gaps a test scripts) and each frame advances by whole ticks as
// on a machine with time to spare; an event pump, a cursor and a window that do nothing; and
// a program end that throws instead of ending the process, so the caller of Main::Run can
// still clean up and choose its exit status. Tests add recording on top (tests/support).
// They live beside Main rather than with the interfaces: the set hands Main its
// SaverServices, and the show on a host's window (app/hack.cpp) takes its cursor and window
// that do nothing.
#pragma once

#include <cstdint>
#include <deque>
#include <ostream>

#include "interfaces/clock.h"
#include "interfaces/cursor.h"
#include "interfaces/event_pump.h"
#include "interfaces/program_end.h"
#include "interfaces/saver_window.h"
#include "settings/store.h"
#include "sim/saver_main.h"

namespace lv {

// TickCount reads the simulated time; Sleep lets the next scripted gap pass, or the ms it was
// asked for when none is scripted.
class SimulatedClock : public Clock {
 public:
  explicit SimulatedClock(std::uint32_t start = 0) : now(start) {}
  std::uint32_t TickCount() override { return now; }
  void Sleep(int ms) override;

  std::uint32_t now;
  std::deque<std::uint32_t> gaps;  // ms that each coming Sleep lets pass
};

class NoEvents : public EventPump {
 public:
  void ProcessEvents() override {}
};

// Keeps the counter SetCursorVisible needs to stop calling; shows and hides nothing.
class NoCursor : public CursorCounter {
 public:
  explicit NoCursor(int start = 0) : counter(start) {}
  int ShowCursor(bool show) override { return counter += show ? 1 : -1; }

  int counter;
};

class NoWindow : public SaverWindow {
 public:
  void MakeTopmost() override {}
  void Hide() override {}
};

// What ThrowingEnd throws: the status Main's exit path asked to end with.
struct ProgramEnded {
  int status;
};

class ThrowingEnd final : public ProgramEnd {
 public:
  [[noreturn]] void End(int status) override;
};

// All of the above, held together for one Main.
struct WindowlessServices {
  SimulatedClock clock;
  NoEvents events;
  NoCursor cursor;
  NoWindow window;
  ThrowingEnd end;

  SaverServices For(const SettingsStore& settings, std::ostream& diagnostics) {
    return SaverServices{clock, events, cursor, window, end, settings, diagnostics};
  }
};

}  // namespace lv
