// BurstShell and SmallBurst: the bursting slot stays live while its pattern runs, so no star of
// the burst can land in it, and is freed once the pattern has placed everything.
#include "base/numbers.h"
#include "sim/bursts/bursts.h"
#include "sim/bursts/patterns.h"

namespace lv {

void BurstShell(Scene& s, int index) {
  int c = static_cast<int>(IntDown(s.Rnd() * kPatternCount));
  // A finale shows every pattern in turn.
  if (s.countdown.phase == CountdownPhase::kFinale)
    c = static_cast<int>(s.finaleBursts++ % kPatternCount);
  ++s.stats.bursts[c];
  const BurstPoint o = BurstPointOf(s.pool.Get(index));
  switch (c) {
    case 0:
      NormalFire(s, o);
      break;
    case 1:
      NormalFire2(s, o);
      break;
    case 2:
      SpFire1(s, o);
      break;
    case 3:
      MixFire1(s, o);
      break;
    case 4:
      SpFire2(s, o);
      break;
    case 5:
      TypeFire(s, o, static_cast<int>(IntDown(s.Rnd() * 2)));
      break;
    case 6:
      TypeFire2(s, o, static_cast<int>(IntDown(s.Rnd() * 2)));
      break;
    default:
      DoubleFire1(s, o);
      break;
  }
  s.pool.Free(index);
}

void SmallBurst(Scene& s, int index) {
  ++s.stats.smallBursts;
  SmallFire(s, BurstPointOf(s.pool.Get(index)));
  s.pool.Free(index);
}

}  // namespace lv
