// Cost of each burst pattern on an empty pool (every star placed) and on a full one (every
// request probes 64 slots and drops). Between iterations the empty case frees what it placed,
// which on a fresh cursor is the run of slots from 0 to the cursor.
#include <benchmark/benchmark.h>

#include <memory>

#include "base/random.h"
#include "sim/bursts/bursts.h"
#include "sim/bursts/patterns.h"
#include "sim/scene.h"
#include "sim/tables.h"

namespace lv {
namespace {

using Pattern = void (*)(Scene&, const BurstPoint&);
enum Fill { kEmpty, kFull };

constexpr BurstPoint kShell{120, -800, -40, 7, 3, -5};

struct Bench {
  SeededRandom random{7};
  std::unique_ptr<Scene> scene = std::make_unique<Scene>(random);

  explicit Bench(Fill fill) {
    FillKindSize(*scene);
    FillPalette(*scene);
    if (fill == kFull) {
      for (auto& used : scene->pool.slotUsed) used = kSlotLive;
    }
  }

  void FreePlaced() {
    Pool& pool = scene->pool;
    for (int i = 0; i <= pool.nextSlot; ++i) pool.Free(i);
    pool.nextSlot = 0;
  }
};

void BM_Pattern(benchmark::State& state, Pattern pattern) {
  const auto fill = static_cast<Fill>(state.range(0));
  Bench b(fill);
  for (auto _ : state) {
    pattern(*b.scene, kShell);
    if (fill == kEmpty) b.FreePlaced();
    benchmark::ClobberMemory();
  }
}

void TypeFire0(Scene& s, const BurstPoint& o) { TypeFire(s, o, 0); }
void TypeFire2With0(Scene& s, const BurstPoint& o) { TypeFire2(s, o, 0); }

BENCHMARK_CAPTURE(BM_Pattern, NormalFire, NormalFire)->Arg(kEmpty)->Arg(kFull);
BENCHMARK_CAPTURE(BM_Pattern, NormalFire2, NormalFire2)->Arg(kEmpty)->Arg(kFull);
BENCHMARK_CAPTURE(BM_Pattern, SpFire1, SpFire1)->Arg(kEmpty)->Arg(kFull);
BENCHMARK_CAPTURE(BM_Pattern, MixFire1, MixFire1)->Arg(kEmpty)->Arg(kFull);
BENCHMARK_CAPTURE(BM_Pattern, SpFire2, SpFire2)->Arg(kEmpty)->Arg(kFull);
BENCHMARK_CAPTURE(BM_Pattern, TypeFire, TypeFire0)->Arg(kEmpty)->Arg(kFull);
BENCHMARK_CAPTURE(BM_Pattern, TypeFire2, TypeFire2With0)->Arg(kEmpty)->Arg(kFull);
BENCHMARK_CAPTURE(BM_Pattern, DoubleFire1, DoubleFire1)->Arg(kEmpty)->Arg(kFull);
BENCHMARK_CAPTURE(BM_Pattern, SmallFire, SmallFire)->Arg(kEmpty)->Arg(kFull);

// The pop frees its star's slot; the star is put back live for the next iteration.
void BM_Pop(benchmark::State& state) {
  const auto fill = static_cast<Fill>(state.range(0));
  Bench b(fill);
  Pool& pool = b.scene->pool;
  constexpr int kStar = 1500;
  pool.At(kStar).kind = 13;
  pool.slotUsed[kStar] = kSlotLive;
  for (auto _ : state) {
    Pop(*b.scene, kStar);
    if (fill == kEmpty) b.FreePlaced();
    pool.slotUsed[kStar] = kSlotLive;
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Pop)->Arg(kEmpty)->Arg(kFull);

}  // namespace
}  // namespace lv
