// Cost of one PlaceParticle request on an empty pool, a half-full one (every other slot live, so
// each request probes past live slots) and a full one (64 probes, then the drop).
#include <benchmark/benchmark.h>

#include <memory>

#include "sim/pool.h"

namespace lv {
namespace {

enum Fill { kEmpty, kHalf, kFull };

void FillPool(Pool& pool, Fill fill) {
  pool.FreeAll();
  for (int i = 0; i < kPoolSize; ++i) {
    if (fill == kFull || (fill == kHalf && i % 2 == 0)) pool.slotUsed[i] = kSlotLive;
  }
  pool.nextSlot = 0;
}

void BM_PlaceParticle(benchmark::State& state) {
  auto pool = std::make_unique<Pool>();
  const auto fill = static_cast<Fill>(state.range(0));
  FillPool(*pool, fill);
  for (auto _ : state) {
    pool->PlaceParticle(10, 20, 30, 1.5, -2.5, 3, 100, 50, 50, 11, 60);
    // Give back what was taken so every request sees the same fill.
    if (fill != kFull) pool->Free(pool->nextSlot);
    benchmark::DoNotOptimize(pool->particles[pool->nextSlot].kind);
  }
}
BENCHMARK(BM_PlaceParticle)->Arg(kEmpty)->Arg(kHalf)->Arg(kFull);

}  // namespace
}  // namespace lv
