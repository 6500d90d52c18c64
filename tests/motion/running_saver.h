// A whole sky for the tests that run many frames: Main's set-up with fake services, then the
// three simulation steps of each frame with the Step the test gives, as Main's frame runs them.
#pragma once

#include <memory>
#include <sstream>

#include "base/random.h"
#include "sim/frame_steps.h"
#include "sim/saver_main.h"
#include "support/fakes.h"

namespace lv::test {

struct Saver {
  // `choices` are set on the scene before Main sets it up.
  Saver(std::uint64_t seed, MemoryStore settings, SceneChoices choices = {})
      : random(seed), scene(std::make_unique<Scene>(random)), store(std::move(settings)) {
    scene->choices = choices;
    main.SetUp();
  }
  // One frame of the simulation with the given Step, as Main's frame runs it.
  void Frame(std::int16_t step) {
    scene->step = step;
    CameraStep(*scene);
    LaunchStep(*scene);
    ParticlePass(*scene);
  }

  SeededRandom random;
  std::unique_ptr<Scene> scene;
  CallLog log;
  FakeClock clock;
  FakeEvents events;
  FakeCursor cursor;
  FakeWindow window;
  FakeEnd end;
  MemoryStore store;
  std::ostringstream diagnostics;
  RecordingDisplay display{&log};
  Main main{*scene, display, {clock, events, cursor, window, end, store, diagnostics}};
};

}  // namespace lv::test
