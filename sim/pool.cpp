#include "sim/pool.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "base/numbers.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lv {

namespace {

// SlotUsed is compared eight slots at a time, in a vector of 16-bit lanes that the compiler
// maps onto the machine's own (SSE2, NEON) or onto plain words; a free slot's lane comes out
// all ones. Read as two 64-bit words, the first four slots are the first word, the first slot
// in its lowest lane on a little-endian machine and in its highest on a big-endian one.
constexpr int kLanes = 8;
using Lanes = std::int16_t __attribute__((vector_size(kLanes * sizeof(std::int16_t))));
using LaneWords = std::uint64_t __attribute__((vector_size(sizeof(Lanes))));

int FirstMarkedLane(std::uint64_t marks) {
  if constexpr (std::endian::native == std::endian::little) {
    return std::countr_zero(marks) / 16;
  } else {
    return std::countl_zero(marks) / 16;
  }
}

// The first free slot in [from, to), else `to`.
int FirstFree(const std::int16_t* used, int from, int to) {
  int i = from;
  for (; i + kLanes <= to; i += kLanes) {
    Lanes slots;
    std::memcpy(&slots, used + i, sizeof slots);
    const auto marks = reinterpret_cast<LaneWords>(slots == kSlotFree);
    if ((marks[0] | marks[1]) != 0) {
      return marks[0] != 0 ? i + FirstMarkedLane(marks[0]) : i + 4 + FirstMarkedLane(marks[1]);
    }
  }
  for (; i < to; ++i) {
    if (used[i] == kSlotFree) return i;
  }
  return to;
}

}  // namespace

int Pool::FirstFreeAfter(int start) const {
  const int end = start + kProbeLimit;
#if defined(__SSE2__)
  // A window that does not wrap is read as one 64-bit mask, a bit a slot, without a branch. It
  // holds the 63 slots after `start` and the one after the window, which, if it is the first free
  // slot, gives `end`, the answer for a full window, all the same.
  if (end + 1 <= kPoolSize) {
    std::uint64_t free = 0;
    for (int k = 0; k < kProbeLimit / 16; ++k) {
      const std::int16_t* from = SlotUsed + start + 1 + 16 * k;
      const __m128i zero = _mm_setzero_si128();
      const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
      const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 8));
      const __m128i bytes = _mm_packs_epi16(_mm_cmpeq_epi16(a, zero), _mm_cmpeq_epi16(b, zero));
      free |= std::uint64_t{static_cast<std::uint32_t>(_mm_movemask_epi8(bytes))} << (16 * k);
    }
    return free != 0 ? start + 1 + std::countr_zero(free) : end;
  }
#endif
  const int beforeWrap = std::min(end, kPoolSize);
  int i = FirstFree(SlotUsed, start + 1, beforeWrap);
  if (i == beforeWrap && end > kPoolSize) {
    i = kPoolSize + FirstFree(SlotUsed, 0, end - kPoolSize);
  }
  return i;
}

ParticleRef Pool::StoreCommon(int i, double x, double y, double z, double vx, double vy, double vz,
                              double r, double g, double b, double kind) {
  const ParticleRef p = At(i);
  p.x() = R16(x);
  p.y() = R16(y);
  p.z() = R16(z);
  p.vx() = R16(vx);
  p.vy() = R16(vy);
  p.vz() = R16(vz);
  p.r() = R16(r);
  p.g() = R16(g);
  p.b() = R16(b);
  p.kind() = R16(kind);
  return p;
}

void Pool::FillP(int i, double x, double y, double z, double vx, double vy, double vz, double r,
                 double g, double b, double kind) {
  const ParticleRef p = StoreCommon(i, x, y, z, vx, vy, vz, r, g, b, kind);
  p.flag() = 0;
  p.life() = 0;
  MarkPlaced(i);
}

void Pool::FillP2(int i, double x, double y, double z, double vx, double vy, double vz, double r,
                  double g, double b, double kind, double life) {
  const ParticleRef p = StoreCommon(i, x, y, z, vx, vy, vz, r, g, b, kind);
  p.flag() = 0;
  p.life() = R16(life);
  MarkPlaced(i);
}

void Pool::FillP3(int i, double x, double y, double z, double vx, double vy, double vz, double r,
                  double g, double b, double kind, double life, double flag) {
  const ParticleRef p = StoreCommon(i, x, y, z, vx, vy, vz, r, g, b, kind);
  p.flag() = R16(flag);
  p.life() = R16(life);
  MarkPlaced(i);
}

void Pool::SetP(double x, double y, double z, double vx, double vy, double vz, double r, double g,
                double b, double kind) {
  const int i = FindFreeSlot();
  if (i >= 0) FillP(i, x, y, z, vx, vy, vz, r, g, b, kind);
}

void Pool::SetP3(double x, double y, double z, double vx, double vy, double vz, double r, double g,
                 double b, double kind, double life, double flag) {
  const int i = FindFreeSlot();
  if (i >= 0) FillP3(i, x, y, z, vx, vy, vz, r, g, b, kind, life, flag);
}

void Pool::MarkPlaced(int i) {
  SlotUsed[i] = kSlotLive;
  Placed[i / 64] |= std::uint64_t{1} << (i % 64);
  if (trackingFreeSlots_) freeSlots_[i / 64] &= ~(std::uint64_t{1} << (i % 64));
}

void Pool::TrackFreeSlots(const std::uint64_t (&free)[kSlotWords]) {
  for (int w = 0; w < kSlotWords; ++w) freeSlots_[w] = free[w];
  trackingFreeSlots_ = true;
}

void Pool::ForgetPlacements() {
  for (std::uint64_t& word : Placed) word = 0;
}

void Pool::FreeAll() {
  for (std::int16_t& used : SlotUsed) used = kSlotFree;
}

}  // namespace lv
