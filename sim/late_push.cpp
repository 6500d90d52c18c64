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

// A field of the stars in slots `at`.
[[gnu::always_inline]] inline Four Field(const std::int16_t* values, const int (&at)[4]) {
  return _mm256_cvtepi32_pd(
      _mm_setr_epi32(values[at[0]], values[at[1]], values[at[2]], values[at[3]]));
}

[[gnu::always_inline]] inline Four SinOf(const int (&angle)[4]) {
  return _mm256_setr_pd(kSpinSinCos[angle[0]].sin, kSpinSinCos[angle[1]].sin,
                        kSpinSinCos[angle[2]].sin, kSpinSinCos[angle[3]].sin);
}

[[gnu::always_inline]] inline Four CosOf(const int (&angle)[4]) {
  return _mm256_setr_pd(kSpinSinCos[angle[0]].cos, kSpinSinCos[angle[1]].cos,
                        kSpinSinCos[angle[2]].cos, kSpinSinCos[angle[3]].cos);
}

// The four stars in slots `at`, their spin angles all within 0..6: the push of
// PushAsWritten and then the drag of DragAsWritten, lane by lane in the same operations on the same
// doubles; false, with nothing stored, unless every field of all four fits.
[[gnu::always_inline]] inline bool TryFour(ParticleFields& f, const int (&at)[4], const int (&a)[4],
                                           const int (&b)[4], int step, const KindMotion& star) {
  // The life before this frame's count-down, 31..49, at distance d from 40.
  const __m128i lifeBefore =
      _mm_add_epi32(_mm_setr_epi32(f.life[at[0]], f.life[at[1]], f.life[at[2]], f.life[at[3]]),
                    _mm_set1_epi32(step));
  const Four d = _mm256_cvtepi32_pd(_mm_abs_epi32(_mm_sub_epi32(lifeBefore, _mm_set1_epi32(40))));

  const Four sinB = SinOf(b), four = _mm256_set1_pd(4.0);
  __m128i spread = _mm_setzero_si128();
  const __m128i px =
      Round(_mm256_add_pd(Field(f.vx, at),
                          _mm256_mul_pd(_mm256_mul_pd(d, _mm256_mul_pd(sinB, CosOf(a))), four)),
            spread);
  const __m128i py =
      Round(_mm256_add_pd(Field(f.vy, at),
                          _mm256_mul_pd(_mm256_mul_pd(d, _mm256_mul_pd(sinB, SinOf(a))), four)),
            spread);
  const __m128i pz = Round(_mm256_add_pd(Field(f.vz, at), _mm256_mul_pd(d, CosOf(b))), spread);

  const Four p = _mm256_set1_pd(star.p);
  const __m128i vx = Round(_mm256_mul_pd(p, _mm256_cvtepi32_pd(px)), spread);
  const __m128i vy = Round(
      _mm256_add_pd(_mm256_mul_pd(p, _mm256_cvtepi32_pd(py)), _mm256_set1_pd(star.G)), spread);
  const __m128i vz = Round(_mm256_mul_pd(p, _mm256_cvtepi32_pd(pz)), spread);
  if (!AllFit(spread)) return false;

  // Words 0-3 vx, 4-7 vy; words 0-3 vz.
  const __m128i xy = _mm_packs_epi32(vx, vy), zz = _mm_packs_epi32(vz, vz);
#pragma GCC unroll 4
  for (int i = 0; i < 4; ++i) {
    f.vx[at[i]] = static_cast<std::int16_t>(_mm_extract_epi16(xy, i));
    f.vy[at[i]] = static_cast<std::int16_t>(_mm_extract_epi16(xy, i + 4));
    f.vz[at[i]] = static_cast<std::int16_t>(_mm_extract_epi16(zz, i));
  }
  return true;
}

}  // namespace

void PushAndDragInFours(Pool& pool, const FrameRules& frame, const std::uint64_t (&due)[kSlotWords],
                        std::uint64_t (&left)[kSlotWords]) {
  ParticleFields& f = pool.Fields;
  const KindMotion& star = frame.Of(18);
  int at[4], a[4], b[4];
  int count = 0;
  bool inTable = true;
  const auto pushFour = [&] {
    if (inTable && TryFour(f, at, a, b, frame.step, star)) return;
    // Padded groups repeat their last star; marking it again does no harm.
    for (const int i : at) left[i / 64] |= std::uint64_t{1} << (i % 64);
  };
  for (int word = 0; word < kSlotWords; ++word) {
    left[word] = 0;
    for (std::uint64_t bits = due[word]; bits != 0; bits &= bits - 1) {
      const int i = word * 64 + std::countr_zero(bits);
      at[count] = i, a[count] = f.spinA[i], b[count] = f.spinB[i];
      inTable = inTable && static_cast<unsigned>(a[count]) < kWholeRadians &&
                static_cast<unsigned>(b[count]) < kWholeRadians;
      if (++count == 4) {
        pushFour();
        count = 0;
        inTable = true;
      }
    }
  }
  if (count == 0) return;
  // A star pushed twice from the same fields stores the same values twice.
  for (int k = count; k < 4; ++k) at[k] = at[count - 1], a[k] = a[count - 1], b[k] = b[count - 1];
  pushFour();
}

#pragma GCC pop_options
#else
void PushAndDragInFours(Pool&, const FrameRules&, const std::uint64_t (&due)[kSlotWords],
                        std::uint64_t (&left)[kSlotWords]) {
  for (int word = 0; word < kSlotWords; ++word) left[word] = due[word];
}
#endif

}  // namespace lv
