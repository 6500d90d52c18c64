// A scene with its tables filled, Step 1 and the bursts shown: the state in which the frame
// steps run once Main's set-up is done. Tests place particles into chosen slots directly.
#pragma once

#include <memory>

#include "base/random.h"
#include "sim/scene.h"
#include "sim/tables.h"

namespace lv::test {

// A particle's fields, all 0 unless named: Put(slot, {.vy = -8, .kind = 1}).
struct Fields {
  std::int16_t x = 0, y = 0, z = 0, vx = 0, vy = 0, vz = 0, r = 0, g = 0, b = 0, alpha = 0,
               flag = 0, kind = 0, life = 0, spinA = 0, spinB = 0;
  operator Particle() const {
    return {x, y, z, vx, vy, vz, r, g, b, alpha, flag, kind, life, spinA, spinB};
  }
};

struct Sky {
  explicit Sky(RandomSource& random) : scene(std::make_unique<Scene>(random)), s(*scene) {
    FillKindSize(s);
    FillPalette(s);
    s.showBursts = 1;
    s.step = 1;
  }

  void Put(int slot, const Fields& p) {
    s.pool.At(slot) = p;
    s.pool.slotUsed[slot] = kSlotLive;
  }

  // Slots [from, to) whose live particle has this kind.
  int CountLive(std::int16_t kind, int from = 0, int to = kPoolSize) const {
    int n = 0;
    for (int i = from; i < to; ++i) n += s.pool.IsLive(i) && s.pool.Get(i).kind == kind;
    return n;
  }

  std::unique_ptr<Scene> scene;
  Scene& s;
};

}  // namespace lv::test
