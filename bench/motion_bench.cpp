// Cost of one particle pass (one frame's motion) over a full pool of mixed kinds and over a
// steady-state sky after some minutes of the show. Every iteration starts from the same
// snapshot of the pool and of the random source, so every iteration does the same work.
#include <benchmark/benchmark.h>

#include <chrono>
#include <iterator>
#include <memory>

#include "base/random.h"
#include "sim/frame_steps.h"
#include "sim/scene.h"
#include "sim/tables.h"

namespace lv {
namespace {

struct Bench {
  Bench() : scene(std::make_unique<Scene>(random)), s(*scene) {
    FillKindSize(s);
    FillPalette(s);
    s.showBursts = 1;
    s.launchMin = 20;
    s.launchSpan = 40;
    s.camInterval = 500;
    s.camTimer = 500;
    s.camDist = 4000;
  }

  // Times one particle pass an iteration, each from the pool and the random source as they
  // are now. The pass alone is timed, by the wall clock around it (the cases use manual time):
  // pausing the timer around the restore would read the thread's CPU clock in the kernel twice an
  // iteration, a cost of the same order as the pass.
  void TimePasses(benchmark::State& state) {
    const auto saved = std::make_unique<Pool>(s.pool);
    const SeededRandom savedRandom = random;
    for (auto _ : state) {
      s.pool = *saved;
      random = savedRandom;
      benchmark::ClobberMemory();
      const auto start = std::chrono::steady_clock::now();
      ParticlePass(s);
      benchmark::DoNotOptimize(s.liveCount);
      benchmark::ClobberMemory();
      const auto end = std::chrono::steady_clock::now();
      state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    state.counters["live"] = s.liveCount;
  }

  SeededRandom random{1234};
  std::unique_ptr<Scene> scene;
  Scene& s;
};

// Every slot live, the kinds in turn, each at a point of its life where its rules do the
// most: shells still climbing (the kind 2 trail runs into the full pool and is dropped),
// swerving stars inside their push window, glitter with long lives.
void FillMixed(Scene& s) {
  static constexpr std::int16_t kKinds[] = {1,  2,  3,  7,  8,  9,  11, 12,
                                            13, 14, 15, 16, 17, 18, 19, 20};
  for (int i = 0; i < kPoolSize; ++i) {
    const std::int16_t kind = kKinds[i % std::size(kKinds)];
    const bool shell = kind <= 3;
    s.pool.At(i) = Particle{static_cast<std::int16_t>(i % 1000 - 500),
                            0,
                            static_cast<std::int16_t>(i % 700),
                            30,
                            static_cast<std::int16_t>(shell ? -1200 : 40),
                            -20,
                            100,
                            50,
                            100,
                            0,
                            static_cast<std::int16_t>(kind == 14 ? 3 : 0),
                            kind,
                            static_cast<std::int16_t>(kind == 18 || kind == 19 ? 45 : 60),
                            0,
                            0};
    s.pool.slotUsed[i] = kSlotLive;
  }
}

void BM_ParticlePassFullMixedPool(benchmark::State& state) {
  Bench b;
  b.s.step = static_cast<std::int16_t>(state.range(0));
  FillMixed(b.s);
  b.TimePasses(state);
}
BENCHMARK(BM_ParticlePassFullMixedPool)->ArgName("step")->Arg(1)->Arg(3)->UseManualTime();

// The full pool of one kind at a time, as in the mixed pool: what each kind's rules cost.
void BM_ParticlePassOneKind(benchmark::State& state) {
  Bench b;
  b.s.step = 1;
  FillMixed(b.s);
  const auto kind = static_cast<std::int16_t>(state.range(0));
  for (int i = 0; i < kPoolSize; ++i) {
    Particle& p = b.s.pool.At(i);
    p.kind = kind;
    p.vy = kind <= 3 ? -1200 : 40;
    p.flag = kind == 14 ? 3 : 0;
    p.life = kind == 18 || kind == 19 ? 45 : 60;
  }
  b.TimePasses(state);
}
BENCHMARK(BM_ParticlePassOneKind)
    ->ArgName("kind")
    ->DenseRange(1, 3)
    ->DenseRange(7, 9)
    ->DenseRange(11, 20)
    ->UseManualTime();

// The sky after 3000 frames of the defaults with Step 1..5: shells, bursts, fading stars.
void BM_ParticlePassSteadySky(benchmark::State& state) {
  Bench b;
  SeededRandom steps(8);
  for (int frame = 0; frame < 3000; ++frame) {
    b.s.step = static_cast<std::int16_t>(1 + static_cast<int>(steps.Next() * 5));
    CameraStep(b.s);
    LaunchStep(b.s);
    ParticlePass(b.s);
  }
  b.s.step = 3;
  b.TimePasses(state);
}
BENCHMARK(BM_ParticlePassSteadySky)->UseManualTime();

}  // namespace
}  // namespace lv
