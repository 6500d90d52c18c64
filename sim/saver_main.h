// Main: the saver's one long-running procedure. SetUp prepares the scene in its fixed order,
// Frame runs one frame (camera, launch, particle pass, display method, first half of the
// composition, wait, second half), Run does both for good and takes the exit path on any
// run-time error. Tests call SetUp, Frame and Wait one at a time with fake services;
// production calls Run.
//
// Main paces one or more shows, each a scene and the display it is drawn on (one per
// monitor). Every frame runs steps 1 to 5 for each show, then one wait for all of them, then
// step 7 for each: one clock, one step for every scene. The first show leads the pacing (its
// lastTick, stepCarry and frameMs), the others take its step after every wait; each scene
// keeps its own elapsed, so a show that joins later starts with its own title and overlay.
#pragma once

#include <cstdint>
#include <ostream>
#include <vector>

#include "interfaces/clock.h"
#include "interfaces/cursor.h"
#include "interfaces/display.h"
#include "interfaces/event_pump.h"
#include "interfaces/program_end.h"
#include "interfaces/saver_window.h"
#include "settings/store.h"
#include "sim/scene.h"
#include "sim/show_roster.h"
#include "sim/wall_time.h"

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
  // One show for the whole run.
  Main(Scene& scene, Display& display, SaverServices services);
  // The roster's shows: those it has at set-up, then those that join and leave between frames.
  Main(ShowRoster& roster, SaverServices services);

  [[noreturn]] void Run();

  void SetUp();
  void Frame();
  void Wait();  // sets step (at least 1), stepCarry, elapsed, loadRatio

  // From set-up on, between frames. A show that joins is set up as SetUp sets up a scene and
  // runs from the next frame on; one that leaves gets no further call.
  void AddShow(Scene& scene, Display& display);
  void RemoveShow(const Scene& scene);
  const std::vector<Show>& Shows() const { return shows_; }

  // From now on every frame starts by reading this clock once, and every scene follows it
  // (sim/wall_time.h): for the choices that follow the wall clock. Without, none is read.
  void FollowWallClock(WallClock& clock) { wallClock_ = &clock; }

 private:
  // The settings as set-up reads them, once for every show of the run.
  struct Settings {
    double camInterval = 0;
    std::uint32_t fadeColor = 0;
    std::int16_t launchMin = 0, frameMs = 0;
    std::int16_t useTexture = 0, drawMethod = 0, showBursts = 0;
  };

  [[noreturn]] void ExitPath(const char* reason);
  void ReadSettings();
  void SetUpShow(Scene& s, Display& display);
  std::int32_t MeasureCycle(Scene& lead);
  void SleepCycle();  // events, the 10 ms sleep, events
  void FollowRoster();

  std::vector<Show> shows_;
  ShowRoster* roster_ = nullptr;
  ShowChanges changes_;
  WallClock* wallClock_ = nullptr;
  SaverServices io_;
  Settings settings_;
};

}  // namespace lv
