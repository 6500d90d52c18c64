// The particle pool: 2048 fixed slots, a live flag per slot and a cursor where the next
// search for a free slot begins. SetP, SetP2 and SetP3 place a particle into the first free
// slot among the 64 from the cursor on, or drop it silently when all 64 are live. Freeing is
// the caller's single store of 0 into SlotUsed. Allocating or freeing never allocates memory.
#pragma once

#include <cstdint>

namespace lv {

inline constexpr int kPoolSize = 2048;
inline constexpr int kProbeLimit = 64;
static_assert((kPoolSize & (kPoolSize - 1)) == 0, "the slot search wraps with a mask");
inline constexpr std::int16_t kSlotLive = -1;
inline constexpr std::int16_t kSlotFree = 0;

// Fifteen signed 16-bit fields in this order. Velocities are tenths of a world unit per
// tick, colours and alpha percent, y grows downward.
struct Particle {
  std::int16_t x, y, z, vx, vy, vz, r, g, b, alpha, flag, kind, life, spinA, spinB;
};

struct Pool {
  Particle Particles[kPoolSize] = {};
  std::int16_t SlotUsed[kPoolSize] = {};
  std::int16_t NextSlot = 0;
  // Requests that found no free slot; the saver never looks at it, the tools report it.
  std::int64_t Dropped = 0;

  // Every argument is rounded to 16 bits (halves to even) in the order of the fields; a value
  // that does not fit raises OverflowError and the slot stays free. alpha, spinA and spinB
  // keep what the slot's last occupant left.
  void SetP(double x, double y, double z, double vx, double vy, double vz, double r, double g,
            double b, double kind);
  void SetP2(double x, double y, double z, double vx, double vy, double vz, double r, double g,
             double b, double kind, double life);
  // life is the eleventh argument, flag the twelfth; flag is stored before life.
  void SetP3(double x, double y, double z, double vx, double vy, double vz, double r, double g,
             double b, double kind, double life, double flag);

  bool IsLive(int i) const { return SlotUsed[i] == kSlotLive; }
  void Free(int i) { SlotUsed[i] = kSlotFree; }
  void FreeAll();

 private:
  // The slot the next particle goes into, or -1 when the request is dropped.
  int FindFreeSlot();
  // Stores the ten fields every placement shares, in their order.
  Particle& StoreCommon(int i, double x, double y, double z, double vx, double vy, double vz,
                        double r, double g, double b, double kind);
};

}  // namespace lv
