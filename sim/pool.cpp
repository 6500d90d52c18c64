#include "sim/pool.h"

#include "base/numbers.h"

namespace lv {

int Pool::FindFreeSlot() {
  // The cursor lives in a local during the search and is stored once: where a successful
  // search leaves it on the filled slot, a dropped one 64 slots on.
  int i = NextSlot;
  for (int probes = 0; probes < kProbeLimit; ++probes) {
    if (SlotUsed[i] == kSlotFree) {
      NextSlot = static_cast<std::int16_t>(i);
      return i;
    }
    i = (i + 1) & (kPoolSize - 1);
  }
  NextSlot = static_cast<std::int16_t>(i);
  ++Dropped;
  return -1;
}

Particle& Pool::StoreCommon(int i, double x, double y, double z, double vx, double vy, double vz,
                            double r, double g, double b, double kind) {
  Particle& p = Particles[i];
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
  return p;
}

void Pool::SetP(double x, double y, double z, double vx, double vy, double vz, double r, double g,
                double b, double kind) {
  const int i = FindFreeSlot();
  if (i < 0) return;
  Particle& p = StoreCommon(i, x, y, z, vx, vy, vz, r, g, b, kind);
  p.flag = 0;
  p.life = 0;
  SlotUsed[i] = kSlotLive;
}

void Pool::SetP2(double x, double y, double z, double vx, double vy, double vz, double r,
                 double g, double b, double kind, double life) {
  const int i = FindFreeSlot();
  if (i < 0) return;
  Particle& p = StoreCommon(i, x, y, z, vx, vy, vz, r, g, b, kind);
  p.flag = 0;
  p.life = R16(life);
  SlotUsed[i] = kSlotLive;
}

void Pool::SetP3(double x, double y, double z, double vx, double vy, double vz, double r,
                 double g, double b, double kind, double life, double flag) {
  const int i = FindFreeSlot();
  if (i < 0) return;
  Particle& p = StoreCommon(i, x, y, z, vx, vy, vz, r, g, b, kind);
  p.flag = R16(flag);
  p.life = R16(life);
  SlotUsed[i] = kSlotLive;
}

void Pool::FreeAll() {
  for (std::int16_t& used : SlotUsed) used = kSlotFree;
}

}  // namespace lv
