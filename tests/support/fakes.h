// Fakes of the platform services and of the display, for driving Main and the frame steps
// without a window. Each records what it was asked into one shared log, so a test can check
// the order of calls across services.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/errors.h"
#include "interfaces/cursor.h"
#include "interfaces/display.h"
#include "settings/memory_store.h"
#include "sim/civil_time.h"
#include "sim/saver_main.h"
#include "sim/wall_time.h"
#include "sim/windowless_services.h"

namespace lv::test {

using CallLog = std::vector<std::string>;

// The windowless services, each also noting its calls in the shared log.
class FakeClock : public SimulatedClock {
 public:
  explicit FakeClock(CallLog* log = nullptr) : SimulatedClock(1000), log_(log) {}
  std::uint32_t TickCount() override {
    if (log_) log_->push_back("tick");
    return SimulatedClock::TickCount();
  }
  void Sleep(int ms) override {
    sleeps.push_back(ms);
    SimulatedClock::Sleep(ms);
  }
  std::vector<int> sleeps;

 private:
  CallLog* log_;
};

// A wall clock that says what the test sets, however much time passes; its zone is UTC.
class FakeWallClock : public WallClock {
 public:
  LocalTime Now() override {
    LocalTime shown = now;
    shown.instantMs = CivilMs(now);
    return shown;
  }
  LocalTime At(long long instantMs) const override { return UtcTimeAt(instantMs); }
  LocalTime now;
};

class FakeEvents : public NoEvents {
 public:
  void ProcessEvents() override { ++calls; }
  int calls = 0;
};

class FakeCursor : public NoCursor {
 public:
  explicit FakeCursor(CallLog* log = nullptr, int start = 0) : NoCursor(start), log_(log) {}
  int ShowCursor(bool show) override {
    NoCursor::ShowCursor(show);
    ++calls;
    if (log_) log_->push_back("cursor " + std::to_string(counter));
    return counter;
  }
  int calls = 0;

 private:
  CallLog* log_;
};

class FakeWindow : public NoWindow {
 public:
  explicit FakeWindow(CallLog* log = nullptr) : log_(log) {}
  void MakeTopmost() override {
    topmost = true;
    if (log_) log_->push_back("topmost");
  }
  void Hide() override {
    hidden = true;
    if (log_) log_->push_back("hide");
  }
  bool topmost = false;
  bool hidden = false;

 private:
  CallLog* log_;
};

using FakeEnd = ThrowingEnd;

using lv::MemoryStore;

// Every service Main calls on as a fake, the clock, cursor and window noting their calls in
// `log`.
struct FakeServices {
  explicit FakeServices(MemoryStore settings = {}) : store(std::move(settings)) {}
  SaverServices For() { return {clock, events, cursor, window, end, store, diagnostics}; }

  CallLog log;
  FakeClock clock{&log};
  FakeEvents events;
  FakeCursor cursor{&log};
  FakeWindow window{&log};
  FakeEnd end;
  MemoryStore store;
  std::ostringstream diagnostics;
};

// Logs each call by name (after the display's own name and a space, when it has one);
// `throwOn` makes that call raise the given error once reached.
class RecordingDisplay : public Display {
 public:
  explicit RecordingDisplay(CallLog* log, std::string name = {})
      : log_(log), prefix_(name.empty() ? name : name + " ") {}
  void DrawGlowSprite() override { Note("glow"); }
  void ClearBackBuffer() override { Note("clear"); }
  void PrepareText() override { Note("text"); }
  void StartScene() override { Note("scene"); }
  void DrawParticles() override { Note("draw"); }
  void ComposeFirstHalf() override { Note("first half"); }
  void ComposeSecondHalf() override { Note("second half"); }
  std::string throwOn;

 private:
  void Note(const std::string& name) {
    log_->push_back(prefix_ + name);
    if (name == throwOn) throw GraphicsError("test device refused " + name);
  }
  CallLog* log_;
  std::string prefix_;
};

}  // namespace lv::test
