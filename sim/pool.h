// The particle pool: 2048 fixed slots, a live flag per slot and a cursor where
// the next search for a free slot begins. SetP, SetP2 and SetP3 place a
// particle into the first free slot among the 64 from the cursor on, or drop it
// silently when all 64 are live. Freeing is the caller's single store of 0 into
// SlotUsed. Allocating or freeing never allocates memory.
//
// The slots' fields are kept one array a field, so that the particle pass can
// move sixteen slots with each vector instruction; Get, Put and At reach one
// slot's fields.
#pragma once

#include <cstdint>

namespace lv {

inline constexpr int kPoolSize = 2048;
inline constexpr int kProbeLimit = 64;
static_assert((kPoolSize & (kPoolSize - 1)) == 0, "the slot search wraps with a mask");
inline constexpr std::int16_t kSlotLive = -1;
inline constexpr std::int16_t kSlotFree = 0;

// One slot's fifteen signed 16-bit fields, as a value, in this order. Velocities are tenths of a
// world unit per tick, colours and alpha percent, y grows downward.
struct Particle {
  std::int16_t x, y, z, vx, vy, vz, r, g, b, alpha, flag, kind, life, spinA, spinB;
};

// Every slot's fields, one array a field. Each array has 32 lanes more than there are slots (a
// cache line), so that no two fields' arrays start at the same offset within 4096 bytes: with
// 4096-byte arrays every field of one slot would, and the processor would then hold a load of one
// field until a recent store to another had landed, for fear they alias.
inline constexpr int kFieldLength = kPoolSize + 32;

struct alignas(64) ParticleFields {
  std::int16_t x[kFieldLength], y[kFieldLength], z[kFieldLength];
  std::int16_t vx[kFieldLength], vy[kFieldLength], vz[kFieldLength];
  std::int16_t r[kFieldLength], g[kFieldLength], b[kFieldLength], alpha[kFieldLength];
  std::int16_t flag[kFieldLength], kind[kFieldLength], life[kFieldLength];
  std::int16_t spinA[kFieldLength], spinB[kFieldLength];
};

// One slot's fields where they are stored, under Particle's names: two words, cheap to pass.
class ParticleRef {
 public:
  ParticleRef(ParticleFields& f, int i) : fields(&f), index(i) {}

  std::int16_t& x() const { return fields->x[index]; }
  std::int16_t& y() const { return fields->y[index]; }
  std::int16_t& z() const { return fields->z[index]; }
  std::int16_t& vx() const { return fields->vx[index]; }
  std::int16_t& vy() const { return fields->vy[index]; }
  std::int16_t& vz() const { return fields->vz[index]; }
  std::int16_t& r() const { return fields->r[index]; }
  std::int16_t& g() const { return fields->g[index]; }
  std::int16_t& b() const { return fields->b[index]; }
  std::int16_t& alpha() const { return fields->alpha[index]; }
  std::int16_t& flag() const { return fields->flag[index]; }
  std::int16_t& kind() const { return fields->kind[index]; }
  std::int16_t& life() const { return fields->life[index]; }
  std::int16_t& spinA() const { return fields->spinA[index]; }
  std::int16_t& spinB() const { return fields->spinB[index]; }

  operator Particle() const {
    return {x(), y(),     z(),    vx(),   vy(),   vz(),    r(),    g(),
            b(), alpha(), flag(), kind(), life(), spinA(), spinB()};
  }
  const ParticleRef& operator=(const Particle& p) const {
    x() = p.x, y() = p.y, z() = p.z, vx() = p.vx, vy() = p.vy, vz() = p.vz, r() = p.r;
    g() = p.g, b() = p.b, alpha() = p.alpha, flag() = p.flag, kind() = p.kind, life() = p.life;
    spinA() = p.spinA, spinB() = p.spinB;
    return *this;
  }

 private:
  ParticleFields* fields;
  int index;
};

inline constexpr int kSlotWords = kPoolSize / 64;  // 64-bit words of one bit a slot

struct Pool {
  ParticleFields Fields = {};
  alignas(64) std::int16_t SlotUsed[kPoolSize] = {};
  std::int16_t NextSlot = 0;
  // Requests that found no free slot; the saver never looks at it, the tools report it.
  std::int64_t Dropped = 0;
  // A bit for every slot a placement has filled since the last ForgetPlacements (slot i is bit i %
  // 64 of word i / 64): the particle pass's walk finds the slots filled behind it.
  std::uint64_t Placed[kSlotWords] = {};

  Particle Get(int i) const { return ParticleRef(const_cast<ParticleFields&>(Fields), i); }
  void Put(int i, const Particle& p) { At(i) = p; }
  ParticleRef At(int i) { return {Fields, i}; }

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
  void ForgetPlacements();

 private:
  // The slot the next particle goes into, or -1 when the request is dropped.
  int FindFreeSlot();
  // Stores the ten fields every placement shares, in their order.
  ParticleRef StoreCommon(int i, double x, double y, double z, double vx, double vy, double vz,
                          double r, double g, double b, double kind);
  // Marks slot i live and placed.
  void MarkPlaced(int i);
};

}  // namespace lv
