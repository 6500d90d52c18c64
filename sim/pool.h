// The particle pool: 2048 fixed slots, a live flag per slot and a cursor where the next search for
// a free slot begins. PlaceParticle puts a particle into the first free slot among the 64 from
// the cursor on, or drops it silently when all 64 are taken. Freeing is a single store of 0 into
// slotUsed. Placing or freeing never allocates memory.
#pragma once

#include <cstdint>

namespace lv {

inline constexpr int kPoolSize = 2048;
inline constexpr int kProbeLimit = 64;
inline constexpr std::int16_t kSlotLive = -1;
inline constexpr std::int16_t kSlotFree = 0;

// One particle: fifteen signed 16-bit fields, in this order. Velocities are tenths of a world
// unit per tick, colours and alpha percent, y grows downward.
struct Particle {
  std::int16_t x, y, z, vx, vy, vz, r, g, b, alpha, flag, kind, life, spinA, spinB;
};

struct Pool {
  Particle particles[kPoolSize] = {};
  // kSlotLive or kSlotFree; the search takes any other value as taken, the pass and the display
  // methods take only kSlotLive as live.
  std::int16_t slotUsed[kPoolSize] = {};
  std::int16_t nextSlot = 0;
  // Requests that found no free slot; the saver never looks at it, the tools report it.
  std::int64_t dropped = 0;

  const Particle& Get(int i) const { return particles[i]; }
  Particle& At(int i) { return particles[i]; }

  // Every argument is rounded to 16 bits (halves to even) and stored in this order: x .. kind,
  // then flag, then life (life comes before flag among the arguments). A value that does not
  // fit raises OverflowError and leaves the slot free with the fields stored before it. alpha,
  // spinA and spinB keep what the slot's last occupant left.
  void PlaceParticle(double x, double y, double z, double vx, double vy, double vz, double r,
                     double g, double b, double kind, double life = 0, double flag = 0);

  bool IsLive(int i) const { return slotUsed[i] == kSlotLive; }
  void Free(int i) { slotUsed[i] = kSlotFree; }
  void FreeAll();

 private:
  // The slot the next particle goes into, or -1 when the request is dropped.
  int FindFreeSlot();
};

}  // namespace lv
