// Fakes of the platform services and of the display, for driving Main and the frame steps
// without a window. Each records what it was asked into one shared log, so a test can check
// the order of calls across services.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/cursor.h"
#include "platform/errors.h"
#include "platform/services.h"
#include "settings/memory_store.h"
#include "sim/display.h"

namespace lv::test {

using CallLog = std::vector<std::string>;

// The tick count advances only by what the test scripts: each Sleep adds the next scripted
// gap (or the default), and TickCount reads the current value.
class FakeClock : public Clock {
 public:
  explicit FakeClock(CallLog* log = nullptr) : log_(log) {}
  std::uint32_t TickCount() override {
    if (log_) log_->push_back("tick");
    return now;
  }
  void Sleep(int ms) override {
    sleeps.push_back(ms);
    if (!gaps.empty()) {
      now += gaps.front();
      gaps.pop_front();
    } else {
      now += defaultGap;
    }
  }
  std::uint32_t now = 1000;
  std::uint32_t defaultGap = 10;
  std::deque<std::uint32_t> gaps;  // ms that each coming Sleep lets pass
  std::vector<int> sleeps;

 private:
  CallLog* log_;
};

class FakeEvents : public EventPump {
 public:
  void ProcessEvents() override { ++calls; }
  int calls = 0;
};

class FakeCursor : public CursorCounter {
 public:
  explicit FakeCursor(CallLog* log = nullptr, int start = 0) : counter(start), log_(log) {}
  int ShowCursor(bool show) override {
    counter += show ? 1 : -1;
    ++calls;
    if (log_) log_->push_back("cursor " + std::to_string(counter));
    return counter;
  }
  int counter;
  int calls = 0;

 private:
  CallLog* log_;
};

class FakeWindow : public SaverWindow {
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

struct ProgramEnded {
  int status;
};

class FakeEnd : public ProgramEnd {
 public:
  [[noreturn]] void End(int status) override { throw ProgramEnded{status}; }
};

using lv::MemoryStore;


// Logs each call by name; `throwOn` makes that call raise the given error once reached.
class RecordingDisplay : public Display {
 public:
  explicit RecordingDisplay(CallLog* log) : log_(log) {}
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
    log_->push_back(name);
    if (name == throwOn) throw GraphicsError("test device refused " + name);
  }
  CallLog* log_;
};

}  // namespace lv::test
