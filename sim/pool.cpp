#include "sim/pool.h"

#include "base/numbers.h"

namespace lv {

// The slot at the cursor, then the 63 after it, wrapping from the last slot to the first. A
// successful search leaves the cursor on the slot it fills, a dropped one 64 slots on.
int Pool::FindFreeSlot() {
  const int start = nextSlot;
  for (int probe = 0; probe < kProbeLimit; ++probe) {
    const int slot = (start + probe) % kPoolSize;
    if (slotUsed[slot] == kSlotFree) {
      nextSlot = static_cast<std::int16_t>(slot);
      return slot;
    }
  }
  nextSlot = static_cast<std::int16_t>((start + kProbeLimit) % kPoolSize);
  ++dropped;
  return -1;
}

void Pool::PlaceParticle(double x, double y, double z, double vx, double vy, double vz, double r,
                         double g, double b, double kind, double life, double flag) {
  const int i = FindFreeSlot();
  if (i < 0) return;
  Particle& p = particles[i];
  p.x = R16(x);
  p.y = R16(y);
  p.z = R16(z);
  p.vx = R16(vx);
  p.vy = R16(vy);
  p.vz = R16(vz);
  p.r = R16(r);
  p.g = R16(g);
  p.b = R16(b);
  p.kind = R16(kind);
  p.flag = R16(flag);
  p.life = R16(life);
  slotUsed[i] = kSlotLive;
}

void Pool::FreeAll() {
  for (std::int16_t& used : slotUsed) used = kSlotFree;
}

}  // namespace lv
