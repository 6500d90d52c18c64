#include "sim/late_push.h"

#include <bit>

#include "sim/spin_trig.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define LV_LATE_PUSH_ON_AVX2 1
#endif

namespace lv {

static_assert(kPhysics[18].drag == kPhysics[19].drag &&
                  kPhysics[18].gravity == kPhysics[19].gravity,
              "both kinds of swerving star drag and fall alike, so four stars share one motion");

#if LV_LATE_PUSH_ON_AVX2
#pragma GCC push_options
#pragma GCC target("avx2")

namespace {

// One lane a star: four stars' values of one field.
using Four = __m256d;

// Rounds each lane as R16 does (the FPU's default mode, nearest with halves to even) into `to`, and
// or-s into `spread` each value plus 32768, which lies in 0..65535 exactly when it fits 16 bits.
// Out of range (NaN included) the conversion gives 0x80000000, which fails that check.
[[gnu::always_inline]] inline __m128i Round(Four v, __m128i& spread) {
  const __m128i to = _mm256_cvtpd_epi32(v);
  spread = _mm_or_si128(spread, _mm_add_epi32(to, _mm_set1_epi32(32768)));
  return to;
}

[[gnu::always_inline]] inline bool AllFit(__m128i spread) {
  const __m128i high = _mm_srli_epi32(spread, 16);
  return _mm_testz_si128(high, high);
}

// Two fields of the stars in slots `at`: words 0-3 the first's, 4-7 the second's.
[[gnu::always_inline]] inline __m128i Words(const std::int16_t* first, const std::int16_t* second,
                                            const int (&at)[4]) {
  __m128i w = _mm_cvtsi32_si128(static_cast<std::uint16_t>(first[at[0]]));
  w = _mm_insert_epi16(w, first[at[1]], 1);
  w = _mm_insert_epi16(w, first[at[2]], 2);
  w = _mm_insert_epi16(w, first[at[3]], 3);
  w = _mm_insert_epi16(w, second[at[0]], 4);
  w = _mm_insert_epi16(w, second[at[1]], 5);
  w = _mm_insert_epi16(w, second[at[2]], 6);
  return _mm_insert_epi16(w, second[at[3]], 7);
}

// Words 0-3 and 4-7, each sign-extended to 32 bits.
[[gnu::always_inline]] inline __m128i Low(__m128i words) { return _mm_cvtepi16_epi32(words); }
[[gnu::always_inline]] inline __m128i High(__m128i words) {
  return _mm_cvtepi16_epi32(_mm_unpackhi_epi64(words, words));
}

[[gnu::always_inline]] inline Four Real(__m128i v) { return _mm256_cvtepi32_pd(v); }

struct SpinVectors {
  Four sin, cos;
};

// The spins' sines and cosines, one lane a star.
[[gnu::always_inline]] inline SpinVectors Spins(int a0, int a1, int a2, int a3) {
  const auto pair = [](int a) { return _mm_loadu_pd(&kSpinSinCos[a].sin); };
  // (sin, cos) of stars 0 and 2 side by side, and of stars 1 and 3: unpacking the two puts the
  // stars in order.
  const __m256d even = _mm256_insertf128_pd(_mm256_castpd128_pd256(pair(a0)), pair(a2), 1);
  const __m256d odd = _mm256_insertf128_pd(_mm256_castpd128_pd256(pair(a1)), pair(a3), 1);
  return {_mm256_unpacklo_pd(even, odd), _mm256_unpackhi_pd(even, odd)};
}

// The four stars in slots `at`: the push of PushAsWritten and then the drag of DragAsWritten, lane
// by lane in the same operations on the same doubles. False, with nothing stored, when a spin angle
// lies outside 0..6 or a field of the four would not fit.
[[gnu::always_inline]] inline bool TryFour(ParticleFields& f, const int (&at)[4], int step,
                                           const KindMotion& star) {
  const __m128i spin = Words(f.spinA, f.spinB, at);
  if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_max_epu16(spin, _mm_set1_epi16(kWholeRadians - 1)),
                                        _mm_set1_epi16(kWholeRadians - 1))) != 0xFFFF)
    return false;
  // The table's indices read straight from the fields, not from the vector: the check above is a
  // branch taken ahead of time, while the loads through the vector would wait on it.
  const SpinVectors a = Spins(f.spinA[at[0]], f.spinA[at[1]], f.spinA[at[2]], f.spinA[at[3]]);
  const SpinVectors b = Spins(f.spinB[at[0]], f.spinB[at[1]], f.spinB[at[2]], f.spinB[at[3]]);

  const __m128i xy = Words(f.vx, f.vy, at), zLife = Words(f.vz, f.life, at);
  // The life before this frame's count-down, 31..49, at distance d from 40.
  const __m128i lifeBefore = _mm_add_epi32(High(zLife), _mm_set1_epi32(step));
  const Four d = Real(_mm_abs_epi32(_mm_sub_epi32(lifeBefore, _mm_set1_epi32(40))));

  const Four four = _mm256_set1_pd(4.0);
  __m128i spread = _mm_setzero_si128();
  const __m128i px =
      Round(_mm256_add_pd(Real(Low(xy)),
                          _mm256_mul_pd(_mm256_mul_pd(d, _mm256_mul_pd(b.sin, a.cos)), four)),
            spread);
  const __m128i py =
      Round(_mm256_add_pd(Real(High(xy)),
                          _mm256_mul_pd(_mm256_mul_pd(d, _mm256_mul_pd(b.sin, a.sin)), four)),
            spread);
  const __m128i pz = Round(_mm256_add_pd(Real(Low(zLife)), _mm256_mul_pd(d, b.cos)), spread);

  const Four p = _mm256_set1_pd(star.p);
  const __m128i vx = Round(_mm256_mul_pd(p, Real(px)), spread);
  const __m128i vy =
      Round(_mm256_add_pd(_mm256_mul_pd(p, Real(py)), _mm256_set1_pd(star.G)), spread);
  const __m128i vz = Round(_mm256_mul_pd(p, Real(pz)), spread);
  if (!AllFit(spread)) return false;

  // Words 0-3 vx, 4-7 vy; words 0-3 vz.
  const __m128i newXy = _mm_packs_epi32(vx, vy), newZ = _mm_packs_epi32(vz, vz);
#pragma GCC unroll 4
  for (int i = 0; i < 4; ++i) {
    f.vx[at[i]] = static_cast<std::int16_t>(_mm_extract_epi16(newXy, i));
    f.vy[at[i]] = static_cast<std::int16_t>(_mm_extract_epi16(newXy, i + 4));
    f.vz[at[i]] = static_cast<std::int16_t>(_mm_extract_epi16(newZ, i));
  }
  return true;
}

// Padded groups repeat their last star; marking it again does no harm.
[[gnu::always_inline]] inline void PushFour(ParticleFields& f, const int (&at)[4], int step,
                                            const KindMotion& star,
                                            std::uint64_t (&left)[kSlotWords]) {
  if (TryFour(f, at, step, star)) return;
  for (const int i : at) left[i / 64] |= std::uint64_t{1} << (i % 64);
}

}  // namespace

void PushAndDragInFours(Pool& pool, const FrameRules& frame, const std::uint64_t (&due)[kSlotWords],
                        std::uint64_t (&left)[kSlotWords]) {
  ParticleFields& f = pool.Fields;
  const KindMotion& star = frame.Of(18);
  for (std::uint64_t& word : left) word = 0;
  int at[4];
  int count = 0;
  for (int word = 0; word < kSlotWords; ++word) {
    for (std::uint64_t bits = due[word]; bits != 0; bits &= bits - 1) {
      at[count] = word * 64 + std::countr_zero(bits);
      if (++count == 4) {
        PushFour(f, at, frame.step, star, left);
        count = 0;
      }
    }
  }
  if (count == 0) return;
  // A star pushed twice from the same fields stores the same values twice.
  for (int k = count; k < 4; ++k) at[k] = at[count - 1];
  PushFour(f, at, frame.step, star, left);
}

#pragma GCC pop_options
#else
void PushAndDragInFours(Pool&, const FrameRules&, const std::uint64_t (&due)[kSlotWords],
                        std::uint64_t (&left)[kSlotWords]) {
  for (int word = 0; word < kSlotWords; ++word) left[word] = due[word];
}
#endif

}  // namespace lv
