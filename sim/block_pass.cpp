#include "sim/block_pass.h"

#include <array>
#include <bit>
#include <cmath>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define LV_BLOCKS_ON_AVX2 1
#endif

namespace lv {

#if LV_BLOCKS_ON_AVX2
namespace {

// Drag class (0 none, else the index into kDragFactors plus 1) in the high four bits and gravity in
// the low four, by kind; kinds 21..31 are never looked up.
constexpr std::array<std::uint8_t, 32> KindBytes() {
  std::array<std::uint8_t, 32> bytes{};
  for (int k = 0; k < kKindCount; ++k) {
    bytes[k] = static_cast<std::uint8_t>((kPhysics[k].drag + 1) << 4 | kPhysics[k].gravity);
  }
  return bytes;
}
constexpr std::array<std::uint8_t, 32> kKindBytes = KindBytes();
constexpr bool GravityFitsFourBits() {
  for (const KindPhysics& k : kPhysics) {
    if (k.gravity < 0 || k.gravity > 15) return false;
  }
  return true;
}
static_assert(GravityFitsFourBits() && kKindCount <= 32 && std::size(kDragFactors) == 3,
              "a kind's drag and gravity share one byte, the drag factors a four-entry table");

#pragma GCC push_options
#pragma GCC target("avx2")

// Every helper below is forced inline: a call would pass its vectors through memory.

// Sixteen 16-bit lanes, one slot each; a comparison gives 0 or -1 in each lane.
using Lanes = __m256i;

// The same sixteen lanes widened to 32 bits in the order the 16-bit unpacking leaves them: `lo`
// holds lanes 0-3 and 8-11, `hi` lanes 4-7 and 12-15. Packing the two back gives the lanes in their
// own order.
struct Wide {
  __m256i lo, hi;
};

// The same lanes as doubles, four at a time: lanes 0-3, 4-7, 8-11, 12-15.
struct Reals {
  __m256d q[4];
};

[[gnu::always_inline]] inline Lanes Load(const std::int16_t* from) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from));
}
[[gnu::always_inline]] inline void Store(std::int16_t* to, Lanes v) {
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(to), v);
}
[[gnu::always_inline]] inline Lanes Splat(std::int16_t v) { return _mm256_set1_epi16(v); }
[[gnu::always_inline]] inline Lanes Eq(Lanes a, std::int16_t b) {
  return _mm256_cmpeq_epi16(a, Splat(b));
}
[[gnu::always_inline]] inline Lanes Below(Lanes a, std::int16_t b) {
  return _mm256_cmpgt_epi16(Splat(b), a);
}
[[gnu::always_inline]] inline Lanes Above(Lanes a, std::int16_t b) {
  return _mm256_cmpgt_epi16(a, Splat(b));
}
[[gnu::always_inline]] inline Lanes And(Lanes a, Lanes b) { return _mm256_and_si256(a, b); }
[[gnu::always_inline]] inline Lanes Or(Lanes a, Lanes b) { return _mm256_or_si256(a, b); }
[[gnu::always_inline]] inline Lanes AndNot(Lanes a, Lanes notB) {
  return _mm256_andnot_si256(notB, a);
}
[[gnu::always_inline]] inline Lanes Select(Lanes where, Lanes a, Lanes b) {
  return _mm256_blendv_epi8(b, a, where);
}
[[gnu::always_inline]] inline Lanes Add(Lanes a, Lanes b) {
  return _mm256_add_epi16(a, b);
}  // wraps, as Add16
[[gnu::always_inline]] inline Lanes Sub(Lanes a, Lanes b) {
  return _mm256_sub_epi16(a, b);
}  // wraps, as Sub16
[[gnu::always_inline]] inline Lanes Mul(Lanes a, Lanes b) {
  return _mm256_mullo_epi16(a, b);
}  // wraps, as Mul16

[[gnu::always_inline]] inline bool Any(Lanes mask) { return !_mm256_testz_si256(mask, mask); }

// One bit a lane of a comparison's result, lane 0 lowest.
[[gnu::always_inline]] inline std::uint64_t Bits(Lanes mask) {
  // Packing to bytes leaves lanes 0-7 in bytes 0-7 and lanes 8-15 in bytes 16-23.
  const auto bytes =
      static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_packs_epi16(mask, Splat(0))));
  return (bytes & 0xFFu) | ((bytes >> 8) & 0xFF00u);
}

// The bits of `low` in bits 0-15 and of `high` in bits 16-31: two masks for one pack.
[[gnu::always_inline]] inline std::uint32_t BitPair(Lanes low, Lanes high) {
  // Packing leaves, by quarters, low's lanes 0-7, high's 0-7, low's 8-15, high's 8-15.
  const Lanes bytes = _mm256_permute4x64_epi64(_mm256_packs_epi16(low, high), 0xD8);
  return static_cast<std::uint32_t>(_mm256_movemask_epi8(bytes));
}

[[gnu::always_inline]] inline Wide Widen(Lanes v) {
  return {_mm256_srai_epi32(_mm256_unpacklo_epi16(v, v), 16),
          _mm256_srai_epi32(_mm256_unpackhi_epi16(v, v), 16)};
}

[[gnu::always_inline]] inline Reals Real(const Wide& w) {
  return {_mm256_cvtepi32_pd(_mm256_castsi256_si128(w.lo)),
          _mm256_cvtepi32_pd(_mm256_castsi256_si128(w.hi)),
          _mm256_cvtepi32_pd(_mm256_extracti128_si256(w.lo, 1)),
          _mm256_cvtepi32_pd(_mm256_extracti128_si256(w.hi, 1))};
}

[[gnu::always_inline]] inline Reals Times(const Reals& a, const Reals& b) {
  Reals r;
#pragma GCC unroll 4
  for (int i = 0; i < 4; ++i) r.q[i] = _mm256_mul_pd(a.q[i], b.q[i]);
  return r;
}
[[gnu::always_inline]] inline Reals Plus(const Reals& a, const Reals& b) {
  Reals r;
#pragma GCC unroll 4
  for (int i = 0; i < 4; ++i) r.q[i] = _mm256_add_pd(a.q[i], b.q[i]);
  return r;
}
[[gnu::always_inline]] inline Reals SplatReal(double v) {
  const __m256d q = _mm256_set1_pd(v);
  return {q, q, q, q};
}

// R16 in every lane. The conversion rounds in the FPU's default mode, nearest with halves to even,
// as R16's sum does; a lane out of range (or far out, or NaN) comes back as 0x80000000 and is
// cleared from `fits`, which collects every field of the block. Such a lane is stored by nobody, so
// its value does not matter.
struct Rounding {
  __m256i spreadLo, spreadHi;  // every lane rounded so far, plus 32768, or-ed together
};

// Adds the lanes of `v`, plus 32768, to the rounding's check (each lies in 0..65535 exactly when
// it fits 16 bits), and packs them to 16 bits.
[[gnu::always_inline]] inline Lanes Checked16(Rounding& rounding, const Wide& v) {
  const __m256i bias = _mm256_set1_epi32(32768);
  rounding.spreadLo = _mm256_or_si256(rounding.spreadLo, _mm256_add_epi32(v.lo, bias));
  rounding.spreadHi = _mm256_or_si256(rounding.spreadHi, _mm256_add_epi32(v.hi, bias));
  return _mm256_packs_epi32(v.lo, v.hi);
}

[[gnu::always_inline]] inline Lanes Round16(Rounding& rounding, const Reals& v) {
  return Checked16(rounding,
                   {_mm256_set_m128i(_mm256_cvtpd_epi32(v.q[2]), _mm256_cvtpd_epi32(v.q[0])),
                    _mm256_set_m128i(_mm256_cvtpd_epi32(v.q[3]), _mm256_cvtpd_epi32(v.q[1]))});
}

// -1 in the lanes where every value rounded fits.
[[gnu::always_inline]] inline Lanes Fits(const Rounding& rounding) {
  const __m256i zero = _mm256_setzero_si256();
  return _mm256_packs_epi32(_mm256_cmpeq_epi32(_mm256_srli_epi32(rounding.spreadLo, 16), zero),
                            _mm256_cmpeq_epi32(_mm256_srli_epi32(rounding.spreadHi, 16), zero));
}

// x + (v / 10) Step worked out as (10 x + v Step) * 0.1 (FrameRules::tenthsByProduct): the 16-bit
// pairs (v, x) times (Step, 10) give n = 10 x + v Step, exact in 32 bits, and n * 0.1f in single
// precision rounds as n / 10 does. n is exact in a float while |n| < 2^24, and beyond that n / 10
// lies far outside 16 bits, as the float result does. 0.1f is 0.1 (1 + 1.5e-8), and 1.5e-8 is less
// than half a unit in the last place of any float (2^-25 of it), so the product rounds to n / 10
// itself whenever that is a multiple of 0.5 (the ties, which the conversion takes to even as R16
// does); any other n / 10 lies at least 0.1 from a half, and for |n / 10| < 65536 the product lies
// within 0.005 of it, so both round to the same whole number, in or out of range.
[[gnu::always_inline]] inline Lanes Move(Rounding& rounding, Lanes x, Lanes v, std::int16_t step) {
  const __m256i stepAndTen = _mm256_set1_epi32((10 << 16) | static_cast<std::uint16_t>(step));
  const __m256 tenth = _mm256_set1_ps(0.1f);
  const auto times = [&](__m256i pairs) {
    const __m256i n = _mm256_madd_epi16(pairs, stepAndTen);
    return _mm256_cvtps_epi32(_mm256_mul_ps(_mm256_cvtepi32_ps(n), tenth));
  };
  return Checked16(rounding,
                   {times(_mm256_unpacklo_epi16(v, x)), times(_mm256_unpackhi_epi16(v, x))});
}

// Each lane's entry of a four-entry table, by the lane's class 0..3.
[[gnu::always_inline]] inline Reals Pick(const double (&table)[4], Lanes cls) {
  const __m256d low = _mm256_setr_pd(table[0], table[1], table[0], table[1]);
  const __m256d high = _mm256_setr_pd(table[2], table[3], table[2], table[3]);
  const __m128i lanes0to7 = _mm256_castsi256_si128(cls);
  const __m128i lanes8to15 = _mm256_extracti128_si256(cls, 1);
  const __m128i quads[4] = {lanes0to7, _mm_srli_si128(lanes0to7, 8), lanes8to15,
                            _mm_srli_si128(lanes8to15, 8)};
  Reals r;
#pragma GCC unroll 4
  for (int i = 0; i < 4; ++i) {
    const __m256i c = _mm256_cvtepi16_epi64(quads[i]);
    // permutevar picks by bit 1 of each index, so the class goes up one bit; the blend picks by the
    // sign bit, where bit 1 of the class goes.
    const __m256i byLowBit = _mm256_slli_epi64(c, 1);
    r.q[i] =
        _mm256_blendv_pd(_mm256_permutevar_pd(low, byLowBit), _mm256_permutevar_pd(high, byLowBit),
                         _mm256_castsi256_pd(_mm256_slli_epi64(c, 62)));
  }
  return r;
}

// The byte of kKindBytes for each lane's kind index 0..31.
[[gnu::always_inline]] inline Lanes KindByte(Lanes index) {
  const __m128i low16 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(kKindBytes.data()));
  const __m128i high16 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(kKindBytes.data() + 16));
  const __m256i low = _mm256_broadcastsi128_si256(low16),
                high = _mm256_broadcastsi128_si256(high16);
  // Each lane's high byte becomes 0x80, for which the byte shuffle gives 0.
  const __m256i byIndex = _mm256_or_si256(index, Splat(static_cast<std::int16_t>(0x8000)));
  return Select(Above(index, 15), _mm256_shuffle_epi8(high, Sub(byIndex, Splat(16))),
                _mm256_shuffle_epi8(low, byIndex));
}

// -1 where |v| <= limit; none when limit is -1.
[[gnu::always_inline]] inline Lanes Calm(Lanes v, std::int16_t limit) {
  return And(Above(v, static_cast<std::int16_t>(-limit - 1)),
             Below(v, static_cast<std::int16_t>(limit + 1)));
}

struct Motion {
  Lanes x, y, z, vx, vy, vz, fits;
};

// The one value that every `live` lane of `v` (values 0..255) holds, or -1 when they differ.
[[gnu::always_inline]] inline int CommonValue(Lanes v, Lanes live) {
  const auto least = [](Lanes u) {
    const __m128i halves = _mm_min_epu16(_mm256_castsi256_si128(u), _mm256_extracti128_si256(u, 1));
    return _mm_cvtsi128_si32(_mm_minpos_epu16(halves)) & 0xFFFF;
  };
  const int low = least(Select(live, v, Splat(255)));
  const int high = 255 - least(Select(live, Sub(Splat(255), v), Splat(255)));
  return low == high ? low : -1;
}

// The move, then the drag and gravity of each lane's kind, or none where `still` is set. A block
// of live slots that all drag and fall alike (the stars of one burst, say) takes its factor and
// gravity from the table once; a mixed one picks them lane by lane.
[[gnu::always_inline]] inline Motion Advance(const ParticleFields& f, int first, Lanes kind,
                                             Lanes still, Lanes live, const FrameRules& frame) {
  const Lanes known = And(Above(kind, 0), Below(kind, kKindCount));
  const Lanes byte = KindByte(AndNot(And(kind, known), still));
  const double factors[4] = {1.0, frame.dragFactor[0], frame.dragFactor[1], frame.dragFactor[2]};
  const int common = CommonValue(byte, live);
  Reals p, g;
  if (common >= 0) {
    p = SplatReal(factors[common >> 4]);
    g = SplatReal(Mul16(static_cast<std::int16_t>(common & 15), frame.step));
  } else {
    p = Pick(factors, _mm256_srli_epi16(byte, 4));
    g = Real(Widen(Mul(And(byte, Splat(15)), Splat(frame.step))));  // as Mul16
  }

  const Lanes vx = Load(f.vx + first), vy = Load(f.vy + first), vz = Load(f.vz + first);
  Rounding rounding{_mm256_setzero_si256(), _mm256_setzero_si256()};
  Motion m;
  m.x = Move(rounding, Load(f.x + first), vx, frame.step);
  m.y = Move(rounding, Load(f.y + first), vy, frame.step);
  m.z = Move(rounding, Load(f.z + first), vz, frame.step);
  m.vx = Round16(rounding, Times(p, Real(Widen(vx))));
  m.vy = Round16(rounding, Plus(Times(p, Real(Widen(vy))), g));
  m.vz = Round16(rounding, Times(p, Real(Widen(vz))));
  m.fits = Fits(rounding);
  return m;
}

[[gnu::always_inline]] inline void StoreWhere(std::int16_t* to, Lanes where, Lanes v) {
  Store(to, Select(where, v, Load(to)));
}

[[gnu::always_inline]] inline void StoreMotion(ParticleFields& f, int first, Lanes moved,
                                               const Motion& m) {
  StoreWhere(f.x + first, moved, m.x);
  StoreWhere(f.y + first, moved, m.y);
  StoreWhere(f.z + first, moved, m.z);
  StoreWhere(f.vx + first, moved, m.vx);
  StoreWhere(f.vy + first, moved, m.vy);
  StoreWhere(f.vz + first, moved, m.vz);
}

// One block of sixteen slots from `first` on.
[[gnu::always_inline]] inline void PassBlock(Pool& pool, int first, const FrameRules& frame,
                                             Lanes noBursts, std::int16_t pushLimit,
                                             WalkMarks& marks) {
  ParticleFields& f = pool.Fields;
  const Lanes used = Load(pool.SlotUsed + first);
  const int word = first / 64, shift = first % 64;
  const Lanes live = Eq(used, kSlotLive);
  const std::uint32_t freeAndLive = BitPair(Eq(used, kSlotFree), live);
  marks.free[word] |= std::uint64_t{freeAndLive & 0xFFFFu} << shift;
  const std::uint64_t liveBits = freeAndLive >> 16;
  if (liveBits == 0) return;
  marks.liveCount += std::popcount(liveBits);
  const Lanes kind = Load(f.kind + first);
  // The kinds that draw Rnd every frame always walk: a block of nothing else (the glitter of a
  // burst, say) is only moved here.
  Lanes walk = Or(Or(Eq(kind, 2), Eq(kind, 3)), Or(Eq(kind, 16), Eq(kind, 17)));
  if (!Any(AndNot(live, walk))) {
    const Motion m = Advance(f, first, kind, Splat(0), live, frame);
    StoreMotion(f, first, And(live, m.fits), m);
    marks.walk[word] |= liveBits << shift;
    marks.unmoved[word] |= Bits(AndNot(live, m.fits)) << shift;
    return;
  }

  // The rules as the walk runs them, each lane for the kind it holds; `walk` collects the lanes
  // whose frame needs more than their own fields.
  const Lanes life = Load(f.life + first);
  const Lanes flag = Load(f.flag + first), alpha = Load(f.alpha + first);
  const Lanes step = Splat(frame.step);
  const Lanes lifeAfter = Sub(life, step);
  const Lanes runsOut = Below(lifeAfter, 0);
  const Lanes twiceLife = Add(life, life);

  const Lanes swerving = Or(Eq(kind, 18), Eq(kind, 19));
  const Lanes pushed = And(Below(life, 50), Or(Eq(flag, 0), And(Eq(flag, 1), Above(life, 30))));
  const Lanes swerveWalks = And(swerving, Or(pushed, runsOut));
  // Pushed this frame for sure, with room for the push and the drag: pushed after the walk, which
  // still takes the ones with spin angles to draw or a spark to shed.
  Lanes pushLater = Splat(0);
  if (Any(swerveWalks)) {
    const Lanes calm =
        And(Calm(Load(f.vx + first), pushLimit),
            And(Calm(Load(f.vy + first), pushLimit), Calm(Load(f.vz + first), pushLimit)));
    const Lanes inWindow = And(Above(life, 30), Below(life, 50));
    pushLater =
        AndNot(And(And(swerving, inWindow), And(Or(Eq(flag, 0), Eq(flag, 1)), calm)), runsOut);
    const Lanes drawsOrSheds = Or(Eq(flag, 0), And(Eq(kind, 19), Eq(And(life, Splat(1)), 0)));
    walk = Or(walk, Or(AndNot(swerveWalks, pushLater), And(pushLater, drawsOrSheds)));
  }

  const Lanes flash = And(Above(kind, 6), Below(kind, 10));
  const Lanes flashLife = Sub(life, Splat(1));
  walk = Or(walk, And(flash, Or(Eq(flashLife, 0), noBursts)));

  const Lanes fading = Or(Eq(kind, 11), Eq(kind, 15));
  const Lanes ending = Or(Eq(kind, 12), Eq(kind, 13));
  const Lanes spark = Eq(kind, 20);
  const Lanes turning = Eq(kind, 14);
  // 2.5 life rounded halves to even, exact while 5 life fits 16 bits; the other lanes walk.
  const Lanes fiveLife = Mul(life, Splat(5));
  const Lanes halfFive = _mm256_srai_epi16(fiveLife, 1);
  const Lanes turningAlpha = Add(halfFive, And(And(fiveLife, halfFive), Splat(1)));
  walk =
      Or(walk, And(turning, Or(Below(lifeAfter, 25), Or(Below(life, -6553), Above(life, 6553)))));
  const Lanes countsDown = Or(Or(Or(fading, ending), Or(spark, turning)), swerving);
  walk = Or(walk, And(countsDown, runsOut));

  Lanes newAlpha = Select(flash, Splat(100), alpha);
  newAlpha = Select(Or(fading, swerving), twiceLife, newAlpha);
  newAlpha = Select(ending, Add(twiceLife, Splat(30)), newAlpha);
  newAlpha = Select(spark, Mul(life, Splat(10)), newAlpha);
  newAlpha = Select(turning, turningAlpha, newAlpha);
  const Lanes newLife = Select(countsDown, lifeAfter, Select(flash, flashLife, life));

  // A swerving star that walks takes its push between the move and the drag.
  const Motion m = Advance(f, first, kind, swerveWalks, live, frame);
  newAlpha = Select(And(Above(kind, 0), Below(kind, 4)), Sub(Splat(0), m.vy), newAlpha);
  walk = Or(walk, And(Eq(kind, 1), Above(m.vy, 0)));  // the climb ends: the shell bursts

  const Lanes moved = And(live, m.fits);
  StoreMotion(f, first, moved, m);
  // A star pushed later has its alpha and its life here even when it walks: the walk only draws
  // its spin angles or sheds its spark, which neither reads.
  const Lanes done = And(moved, Or(AndNot(Splat(-1), walk), pushLater));
  StoreWhere(f.alpha + first, done, newAlpha);
  StoreWhere(f.life + first, done, newLife);

  const std::uint32_t walkAndUnmoved =
      BitPair(AndNot(live, AndNot(m.fits, walk)), AndNot(live, m.fits));
  marks.walk[word] |= std::uint64_t{walkAndUnmoved & 0xFFFFu} << shift;
  marks.unmoved[word] |= std::uint64_t{walkAndUnmoved >> 16} << shift;
  if (Any(pushLater)) marks.pushLater[word] |= Bits(And(pushLater, moved)) << shift;
}

// The largest |v| of a swerving star's velocity field that the push (at most 4 d = 36 in vx and vy,
// d = 9 in vz) and then the drag (a factor at most 1, plus gravity) cannot take past 16 bits; -1
// when no velocity is safe.
std::int16_t PushLimit(const FrameRules& frame) {
  double limit = 32767.0 - 36.0;
  for (const std::int16_t kind : {std::int16_t{18}, std::int16_t{19}}) {
    const KindMotion& star = frame.Of(kind);
    if (!(star.p <= 1.0)) return -1;
    limit = std::fmin(limit, 32767.0 - 36.0 - std::fabs(star.G));
  }
  return limit < 0 ? std::int16_t{-1} : static_cast<std::int16_t>(limit);
}

void PassAllBlocks(Pool& pool, const FrameRules& frame, std::int16_t showBursts, WalkMarks& marks) {
  const Lanes noBursts = Splat(showBursts == 0 ? -1 : 0);
  const std::int16_t pushLimit = PushLimit(frame);
  for (int first = 0; first < kPoolSize; first += 16)
    PassBlock(pool, first, frame, noBursts, pushLimit, marks);
}

#pragma GCC pop_options

}  // namespace
#endif

bool PassBlocks(Pool& pool, const FrameRules& frame, std::int16_t showBursts, WalkMarks& marks) {
#if LV_BLOCKS_ON_AVX2
  static const bool hasAvx2 = __builtin_cpu_supports("avx2");
  if (!hasAvx2) return false;
  marks = {};
  PassAllBlocks(pool, frame, showBursts, marks);
  return true;
#else
  (void)pool, (void)frame, (void)showBursts, (void)marks;
  return false;
#endif
}

}  // namespace lv
