// Main's platform services for the tools, which run the saver's own loop without a window:
// a simulated millisecond clock that only Sleep moves, so every wait measures exactly its
// sleeps and each frame advances by whole ticks as on a machine with time to spare; an
// event pump, a cursor, a window that do nothing; and a program end that throws instead of
// ending the process, so a tool that calls Main::Run can still clean up and choose its exit
// status.
#pragma once

#include <cstdint>
#include <ostream>

#include "platform/cursor.h"
#include "platform/services.h"
#include "settings/store.h"
#include "sim/saver_main.h"

namespace lv::tools {

// TickCount reads the simulated time; Sleep(ms) lets ms of it pass at once.
class SimulatedClock final : public Clock {
 public:
  explicit SimulatedClock(std::uint32_t start = 0) : now_(start) {}
  std::uint32_t TickCount() override { return now_; }
  void Sleep(int ms) override { now_ += static_cast<std::uint32_t>(ms > 0 ? ms : 0); }

 private:
  std::uint32_t now_;
};

class NoEvents final : public EventPump {
 public:
  void ProcessEvents() override {}
};

// Keeps the counter Mouse_cu needs to stop calling; shows and hides nothing.
class NoCursor final : public CursorCounter {
 public:
  int ShowCursor(bool show) override { return counter_ += show ? 1 : -1; }

 private:
  int counter_ = 0;
};

class NoWindow final : public SaverWindow {
 public:
  void MakeTopmost() override {}
  void Hide() override {}
};

// What HeadlessEnd throws: the status Main's exit path asked to end with.
struct ProgramEnded {
  int status;
};

class HeadlessEnd final : public ProgramEnd {
 public:
  [[noreturn]] void End(int status) override;
};

// All of the above, held together for one Main.
struct HeadlessServices {
  SimulatedClock clock;
  NoEvents events;
  NoCursor cursor;
  NoWindow window;
  HeadlessEnd end;

  SaverServices For(const SettingsStore& settings, std::ostream& diagnostics) {
    return SaverServices{clock, events, cursor, window, end, settings, diagnostics};
  }
};

}  // namespace lv::tools
