// The particle pool: 2048 fixed slots, a live flag per slot and a cursor where the next search for a
// free slot begins. SetP, SetP2 and SetP3 place a particle into the first free slot among the 64
// from the cursor on, or drop it silently when all 64 are live. Freeing is the caller's single
// store of 0 into SlotUsed. Allocating or freeing never allocates memory.
//
// The slots' fields are kept one array a field, so that the particle pass can move sixteen slots
// with each vector instruction; Get, Put and At reach one slot's fields.
#pragma once

#include <bit>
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
  // The walk of the particle pass places with SetP2 alone, hundreds of times a frame into a pool
  // that may be full: inline, so that a dropped request costs no call. (Inlined into the bursts'
  // loops, SetP3 cost them 5 to 15 %.)
  void SetP2(double x, double y, double z, double vx, double vy, double vz, double r, double g,
             double b, double kind, double life) {
    const int i = FindFreeSlot();
    if (i >= 0) FillP2(i, x, y, z, vx, vy, vz, r, g, b, kind, life);
  }
  // life is the eleventh argument, flag the twelfth; flag is stored before life.
  void SetP3(double x, double y, double z, double vx, double vy, double vz, double r, double g,
             double b, double kind, double life, double flag);

  bool IsLive(int i) const { return SlotUsed[i] == kSlotLive; }
  void Free(int i) {
    SlotUsed[i] = kSlotFree;
    if (trackingFreeSlots_) freeSlots_[i / 64] |= std::uint64_t{1} << (i % 64);
  }
  void FreeAll();
  void ForgetPlacements();

  // From here until StopTrackingFreeSlots, the slot search reads a bit a slot, which Free and the
  // placements keep, instead of 64 flags: for the particle pass's walk, which places into a full
  // pool hundreds of times a frame. `free` holds a bit for every slot whose SlotUsed is 0, and
  // SlotUsed must change only through Free and the placements until tracking stops; outside it
  // SlotUsed alone counts (tests and the set-up write it directly).
  void TrackFreeSlots(const std::uint64_t (&free)[kSlotWords]);
  void StopTrackingFreeSlots() { trackingFreeSlots_ = false; }

 private:
  // The slot the next particle goes into, or -1 when the request is dropped. The 64 probes of the
  // slot search: the slot at the cursor, then the 63 after it, which may run past the last slot to
  // the first. The cursor's slot is read on its own: it is usually the one the last placement has
  // just filled, and a wide read over a store that recent waits for the store to land. A
  // successful search leaves the cursor on the filled slot, a dropped one 64 slots on. Inline, so
  // that a dropped request costs the caller no call.
  int FindFreeSlot() {
    const int start = NextSlot;
    if (SlotUsed[start] == kSlotFree) return start;
    const int i = trackingFreeSlots_ ? FirstTrackedFreeAfter(start) : FirstFreeAfter(start);
    NextSlot = static_cast<std::int16_t>(i & (kPoolSize - 1));
    if (i == start + kProbeLimit) {
      ++Dropped;
      return -1;
    }
    return NextSlot;
  }
  // The first free slot of the 63 after `start`, which may run past the last slot to the first,
  // else start + 64: by SlotUsed (pool.cpp), and by the tracked bits.
  int FirstFreeAfter(int start) const;
  int FirstTrackedFreeAfter(int start) const {
    const int from = (start + 1) & (kPoolSize - 1);
    const int word = from / 64, shift = from % 64;
    std::uint64_t window = freeSlots_[word] >> shift;
    if (shift != 0) window |= freeSlots_[(word + 1) % kSlotWords] << (64 - shift);
    window &= ~(std::uint64_t{1} << 63);  // the 63 slots after `start`
    return window != 0 ? start + 1 + std::countr_zero(window) : start + kProbeLimit;
  }
  // Each placement's stores into the slot found. SetP and SetP3 call theirs too: with the stores
  // written into them the steady sky's pass, whose pops place with SetP3, took 3 to 5 % longer.
  void FillP(int i, double x, double y, double z, double vx, double vy, double vz, double r,
             double g, double b, double kind);
  void FillP2(int i, double x, double y, double z, double vx, double vy, double vz, double r,
              double g, double b, double kind, double life);
  void FillP3(int i, double x, double y, double z, double vx, double vy, double vz, double r,
              double g, double b, double kind, double life, double flag);
  // Stores the ten fields every placement shares, in their order.
  ParticleRef StoreCommon(int i, double x, double y, double z, double vx, double vy, double vz,
                          double r, double g, double b, double kind);
  // Marks slot i live and placed.
  void MarkPlaced(int i);

  std::uint64_t freeSlots_[kSlotWords] = {};  // a bit a free slot, kept only while tracking
  bool trackingFreeSlots_ = false;
};

}  // namespace lv
