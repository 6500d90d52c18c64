// Main: the saver's one long-running procedure. SetUp prepares the scene in its fixed order,
// Frame runs one frame (camera, launch, particle pass, display method, first half of the
// composition, wait, second half), Run does both for good and takes the exit path on any
// run-time error. Tests call SetUp, Frame and Wait one at a time with fake services;
// production calls Run.
#pragma once

#include <cstdint>
#include <ostream>

#include "sim/cursor.h"
#include "sim/services.h"
#include "settings/store.h"
#include "sim/display.h"
#include "sim/scene.h"

namespace lv {

struct SaverServices {
  Clock& clock;
  EventPump& events;
  CursorCounter& cursor;
  SaverWindow& window;
  ProgramEnd& end;
  const SettingsStore& settings;
  std::ostream& diagnostics;  // settings that could not be used, the error that ended the run
};

// A single wait cycle never measures more than this: after the machine slept or the clock
// jumped, the show resumes where it was instead of advancing by minutes at once (which would
// throw every particle out of the 16-bit world).
inline constexpr std::int32_t kMaxCycleMs = 1000;

class Main {
 public:
  Main(Scene& scene, Display& display, SaverServices services);

  [[noreturn]] void Run();

  void SetUp();
  void Frame();
  void Wait();  // sets Step (at least 1), StepCarry, Elapsed, LoadRatio

 private:
  [[noreturn]] void ExitPath(const char* reason);
  std::int32_t MeasureCycle();

  Scene& s_;
  Display& display_;
  SaverServices io_;
};

}  // namespace lv
