#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "sim/bursts/bursts.h"
#include "base/errors.h"
#include "base/numbers.h"
#include "sim/frame_steps.h"

namespace lv {

namespace {

// Drag factor per tick (an index into kDragFactors, or none) and gravity per tick by kind.
// Kinds 7, 8, 9 and 17 feel neither, nor do the kinds without rules.
constexpr double kDragFactors[] = {0.98, 0.95, 0.94};
constexpr int kNoDrag = -1, kShellDrag = 0, kStarDrag = 1, kSparkDrag = 2;

struct KindPhysics {
  int drag;
  std::int16_t gravity;
};

constexpr KindPhysics kPhysics[kKindCount] = {
    {kNoDrag, 0},      // 0: no rules
    {kShellDrag, 10},  // 1 plain shell
    {kShellDrag, 10},  // 2 shell with a spark trail
    {kShellDrag, 10},  // 3 shell that casts off a bursting star
    {kNoDrag, 0},      // 4: no rules
    {kNoDrag, 0},      // 5: no rules
    {kNoDrag, 0},      // 6: no rules
    {kNoDrag, 0},      // 7 large flash
    {kNoDrag, 0},      // 8 medium flash
    {kNoDrag, 0},      // 9 small flash
    {kNoDrag, 0},      // 10: no rules
    {kStarDrag, 3},    // 11 plain star
    {kStarDrag, 3},    // 12 star ending in a small burst
    {kStarDrag, 3},    // 13 star ending in a pop
    {kStarDrag, 3},    // 14 star changing colour late
    {kSparkDrag, 2},   // 15 spark
    {kStarDrag, 6},    // 16 glitter-shedding star
    {kNoDrag, 0},      // 17 glitter point
    {kStarDrag, 3},    // 18 swerving star
    {kStarDrag, 3},    // 19 swerving star with a trail
    {kSparkDrag, 2},   // 20 trail spark
};

// How one kind moves in this frame: p = f^Step and G = g * Step, or 1 and 0 for a kind that
// feels neither (its velocity then stays exactly as it is).
struct KindMotion {
  double p;
  double G;
};

// What every particle of one frame shares. std::pow is called once per drag factor, so each
// p is exactly the per-particle pow it replaces.
struct FrameRules {
  explicit FrameRules(std::int16_t frameStep)
      : step(frameStep), stepReal(frameStep), tenthsByProduct(frameStep % 5 != 0) {
    double factor[std::size(kDragFactors)];
    for (std::size_t f = 0; f < std::size(kDragFactors); ++f) {
      factor[f] = std::pow(kDragFactors[f], stepReal);
    }
    for (int k = 0; k < kKindCount; ++k) {
      kinds[k].p = kPhysics[k].drag == kNoDrag ? 1.0 : factor[kPhysics[k].drag];
      kinds[k].G = Mul16(kPhysics[k].gravity, frameStep);
    }
  }

  const KindMotion& Of(std::int16_t kind) const {
    return kind > 0 && kind < kKindCount ? kinds[kind] : kinds[0];
  }
  const KindMotion& Still() const { return kinds[0]; }

  KindMotion kinds[kKindCount];
  std::int16_t step;
  double stepReal;
  bool tenthsByProduct;  // see TryAdvance
};

// The rules as written, one R16 per field: the reference the fast path must match, and the
// path that raises the overflow error at the very field where it belongs.
void MoveAsWritten(Particle& q, const FrameRules& f) {
  q.x = R16(q.x + (q.vx / 10.0) * f.stepReal);
  q.y = R16(q.y + (q.vy / 10.0) * f.stepReal);
  q.z = R16(q.z + (q.vz / 10.0) * f.stepReal);
}

void DragAsWritten(Particle& q, const KindMotion& k) {
  q.vx = R16(k.p * q.vx);
  q.vy = R16(k.p * q.vy + k.G);
  q.vz = R16(k.p * q.vz);
}

#if defined(__SSE2__)
// The move and then the drag and gravity of `k`, all six fields at once in two-lane doubles,
// rounded as R16 rounds and stored only when all six fit; false, with nothing stored, when one
// does not.
//
// The move x + (vx / 10) Step is worked out as (10 x + vx Step) * 0.1, which gives the same
// bits while Step is no multiple of 5: the exact value (10 x + vx Step) / 10 is then either a
// multiple of 0.5 (a tie needs vx Step = 5 mod 10, so vx a multiple of 5, and then every step
// of the division form is exact) or at least 0.1 from every half. 0.1 in double is
// (1 + 2^-54) / 10, so n * 0.1 lies less than half a unit in the last place from n / 10 and
// gives every multiple of 0.5 exactly; all other values lie far from a half, beyond the error
// of either form, and round alike. Drag and gravity are the written products and sum; p v + 0
// differs from p v only in the sign of a zero, which rounds to the same field.
bool TryAdvance(Particle& q, const FrameRules& f, const KindMotion& k) {
  const __m128i fields = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&q));  // x .. g
  const __m128i velocity16 = _mm_srli_si128(fields, 6);                            // vx vy vz ..
  // 16-bit pairs (v, position) times (Step, 10): 10 x + vx Step, exact in 32 bits.
  const __m128i stepAndTen = _mm_set1_epi32((10 << 16) | static_cast<std::uint16_t>(f.step));
  const __m128i tenths = _mm_madd_epi16(_mm_unpacklo_epi16(velocity16, fields), stepAndTen);
  const __m128i velocity = _mm_srai_epi32(_mm_unpacklo_epi16(velocity16, velocity16), 16);

  const __m128d p = _mm_set1_pd(k.p);
  const __m128d xy = _mm_mul_pd(_mm_cvtepi32_pd(tenths), _mm_set1_pd(0.1));
  const __m128d vxvy =
      _mm_add_pd(_mm_mul_pd(_mm_cvtepi32_pd(velocity), p), _mm_set_pd(k.G, 0.0));
  const __m128d zvz = _mm_mul_pd(_mm_cvtepi32_pd(_mm_unpackhi_epi32(tenths, velocity)),
                                 _mm_set_pd(k.p, 0.1));
  // The conversion rounds in the FPU's default mode, nearest with halves to even, as R16's
  // sum does; out of range (NaN included) it gives 0x80000000, which fails the check below.
  const __m128i zvxvzvy =
      _mm_unpacklo_epi32(_mm_cvtpd_epi32(zvz), _mm_cvtpd_epi32(vxvy));        // z vx vz vy
  const __m128i first = _mm_unpacklo_epi64(_mm_cvtpd_epi32(xy), zvxvzvy);    // x y z vx
  const __m128i colour = _mm_srai_epi32(_mm_unpackhi_epi16(fields, fields), 16);  // . . r g
  const __m128i second = _mm_castps_si128(
      _mm_shuffle_ps(_mm_castsi128_ps(_mm_shuffle_epi32(zvxvzvy, _MM_SHUFFLE(0, 0, 2, 3))),
                     _mm_castsi128_ps(colour), _MM_SHUFFLE(3, 2, 1, 0)));     // vy vz r g
  // Each lane plus 32768 lies in 0..65535 exactly when it fits 16 bits.
  const __m128i bias = _mm_set1_epi32(32768);
  const __m128i spread = _mm_or_si128(_mm_add_epi32(first, bias), _mm_add_epi32(second, bias));
  if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(spread, 16), _mm_setzero_si128())) !=
      0xFFFF) {
    return false;
  }
  _mm_storeu_si128(reinterpret_cast<__m128i*>(&q), _mm_packs_epi32(first, second));
  return true;
}
#else
// Without SSE2 every particle takes the rules as written.
bool TryAdvance(Particle&, const FrameRules&, const KindMotion&) { return false; }
#endif

struct SpinSinCos {
  double sin, cos;
};

// The push of a swerving star at distance d of life from 40, as written.
void PushAsWritten(Particle& q, int d, const SpinSinCos& a, const SpinSinCos& b) {
  q.vx = R16(q.vx + d * (b.sin * a.cos) * 4);
  q.vy = R16(q.vy + d * (b.sin * a.sin) * 4);
  q.vz = R16(q.vz + d * b.cos);
}

#if defined(__SSE2__)
// The velocity (x, y) and (z, unused) rounded as TryAdvance rounds, and stored only when all three
// fit; false, with nothing stored, when one does not.
bool TryStoreVelocity(Particle& q, __m128d xy, __m128d z) {
  const __m128i v = _mm_unpacklo_epi64(_mm_cvtpd_epi32(xy), _mm_cvtpd_epi32(z));
  const __m128i high = _mm_srli_epi32(_mm_add_epi32(v, _mm_set1_epi32(32768)), 16);
  if (_mm_movemask_epi8(_mm_cmpeq_epi32(high, _mm_setzero_si128())) != 0xFFFF) return false;
  q.vx = static_cast<std::int16_t>(_mm_extract_epi16(v, 0));
  q.vy = static_cast<std::int16_t>(_mm_extract_epi16(v, 2));
  q.vz = static_cast<std::int16_t>(_mm_extract_epi16(v, 4));
  return true;
}

// The written products and sums, two fields in one instruction.
bool TryDrag(Particle& q, const KindMotion& k) {
  const __m128d xy =
      _mm_add_pd(_mm_mul_pd(_mm_set1_pd(k.p), _mm_set_pd(q.vy, q.vx)), _mm_set_pd(k.G, 0.0));
  return TryStoreVelocity(q, xy, _mm_set_sd(k.p * q.vz));
}

bool TryPush(Particle& q, int d, const SpinSinCos& a, const SpinSinCos& b) {
  const __m128d push = _mm_mul_pd(
      _mm_mul_pd(_mm_set1_pd(d), _mm_mul_pd(_mm_set1_pd(b.sin), _mm_set_pd(a.sin, a.cos))),
      _mm_set1_pd(4.0));
  const __m128d xy = _mm_add_pd(_mm_set_pd(q.vy, q.vx), push);
  return TryStoreVelocity(q, xy, _mm_set_sd(q.vz + d * b.cos));
}
#else
bool TryDrag(Particle&, const KindMotion&) { return false; }
bool TryPush(Particle&, int, const SpinSinCos&, const SpinSinCos&) { return false; }
#endif

// The drag and gravity of `k`; on overflow the written path raises the error at its own field.
void Drag(Particle& q, const KindMotion& k) {
  if (!TryDrag(q, k)) DragAsWritten(q, k);
}

void Push(Particle& q, int d, const SpinSinCos& a, const SpinSinCos& b) {
  if (!TryPush(q, d, a, b)) PushAsWritten(q, d, a, b);
}

void AdvanceAsWritten(Particle& q, const FrameRules& f, const KindMotion& k) {
  MoveAsWritten(q, f);
  DragAsWritten(q, k);
}

// The position update, then the drag and gravity of `k` (the kind's own, or none).
void Advance(Particle& q, const FrameRules& f, const KindMotion& k) {
  if (!(f.tenthsByProduct && TryAdvance(q, f, k))) AdvanceAsWritten(q, f, k);
}

// sin and cos of the spin angles, which the swerving stars draw as whole radians 0..6: each
// worked out at most once a pass, and only when a star needs it, by the very calls the push
// would make, so every push gets the same bits. Angles outside 0..6 (only a test puts them
// there) are worked out afresh.
class SpinTrig {
 public:
  SpinSinCos Of(std::int16_t angle) {
    if (angle < 0 || angle >= kWholeRadians) return Compute(angle);
    const auto bit = static_cast<std::uint8_t>(1u << angle);
    if ((known_ & bit) == 0) {
      table_[angle] = Compute(angle);
      known_ |= bit;
    }
    return table_[angle];
  }

 private:
  static constexpr int kWholeRadians = 7;
  static SpinSinCos Compute(double a) { return {std::sin(a), std::cos(a)}; }

  SpinSinCos table_[kWholeRadians];
  std::uint8_t known_ = 0;
};

// k = R(3 Rnd): rows 0..3, the outer two half as often.
std::int16_t ShellRow(float u) { return R16(3.0f * u); }
std::int16_t PickShellRow(Scene& s) { return ShellRow(s.Rnd()); }

// A spark thrown off in a random direction at up to 3 units per tick, in a colour of
// rows 0..3. Draws the row first, then the three velocities.
void ShedSpark(Scene& s, const Particle& q, std::int16_t kind, std::int16_t life) {
  const auto [row, u1, u2, u3] = s.Rnds<4>();
  const std::int16_t k = ShellRow(row);
  s.pool.SetP2(q.x, q.y, q.z, 60.0f * u1 - 30.0f, 60.0f * u2 - 30.0f, 60.0f * u3 - 30.0f,
               s.Palette[k][0], s.Palette[k][1], s.Palette[k][2], kind, life);
}

// Counts life down by `by`; true once it has dropped below 0.
bool LifeRunsOut(Particle& q, std::int16_t by) {
  q.life = Sub16(q.life, by);
  return q.life < 0;
}

// Runs after the drag and gravity.
void Shell(Scene& s, int i, Particle& q) {
  q.alpha = Neg16(q.vy);
  if (q.kind == 2) {
    ShedSpark(s, q, 15, 30);
  } else if (q.kind == 3) {
    const std::int16_t k = PickShellRow(s);  // drawn on every update, used once
    if (q.vy < 200 && q.life == 0) {
      q.life = 1;
      s.pool.SetP2(q.x, q.y, q.z, 0.7 * q.vx, 0.7 * q.vy, 0.7 * q.vz, s.Palette[k][0],
                   s.Palette[k][1], s.Palette[k][2], 12, 2);
    }
  }
  // The update in which the climb ends is the one that bursts.
  if (q.vy > 0) Bom1(s, i);
}

// Kinds 18 and 19, position update included: the spin angles are drawn and the push given
// between the move and the drag.
void Swerve(Scene& s, Particle& q, const FrameRules& frame, SpinTrig& trig) {
  Advance(q, frame, frame.Still());
  if (q.life < 50 && q.flag == 0) {
    q.flag = 1;
    const auto [a, b] = s.Rnds<2>();
    q.spinA = R16(a * kPiShort * 2);
    q.spinB = R16(b * kPiShort * 2);
  }
  // Once per frame: the push rises and falls with the distance of life from 40.
  if (q.life < 50 && q.flag == 1 && q.life > 30) {
    const int d = std::abs(q.life - 40);
    Push(q, d, trig.Of(q.spinA), trig.Of(q.spinB));
    if (q.kind == 19 && q.life % 2 == 0) ShedSpark(s, q, 20, 10);
  }
  Drag(q, frame.Of(q.kind));
  q.alpha = Mul16(2, q.life);
}

}  // namespace

void ParticlePass(Scene& s) {
  const FrameRules frame(s.Step);
  SpinTrig trig;
  Pool& pool = s.pool;
  s.LiveCount = 0;
  for (int i = 0; i < kPoolSize; ++i) {
    // Read afresh for every slot: sparks and bursts placed during this pass into later
    // slots are moved and updated before the pass ends.
    if (pool.SlotUsed[i] != kSlotLive) continue;
    ++s.LiveCount;
    Particle& q = pool.Particles[i];
    // Every kind but the swerving stars drags right after it moves (or feels no drag).
    if (q.kind != 18 && q.kind != 19) Advance(q, frame, frame.Of(q.kind));
    switch (q.kind) {
      case 1:
      case 2:
      case 3:
        Shell(s, i, q);
        break;
      case 7:
      case 8:
      case 9:
        // Per frame, so a flash lasts the same number of frames whatever Step is.
        q.life = Sub16(q.life, 1);
        if (q.life == 0 || s.ShowBursts == 0) pool.Free(i);
        q.alpha = 100;  // also into a freed slot: its next occupant starts with it
        break;
      case 11:
      case 15:
        q.alpha = Mul16(2, q.life);
        if (LifeRunsOut(q, s.Step)) pool.Free(i);
        break;
      case 12:
      case 13:
        q.alpha = Add16(Mul16(2, q.life), 30);
        if (LifeRunsOut(q, s.Step)) {
          if (q.kind == 12) {
            Bom2(s, i);
          } else {
            Bom3(s, i);
          }
        }
        break;
      case 14:
        q.alpha = R16(2.5 * q.life);
        q.life = Sub16(q.life, s.Step);
        if (q.life < 25) {
          if (q.flag < 0 || q.flag >= kPaletteRows) throw RuntimeError("palette row out of range");
          q.r = s.Palette[q.flag][0];
          q.g = s.Palette[q.flag][1];
          q.b = s.Palette[q.flag][2];
        }
        if (q.life < 0) pool.Free(i);
        break;
      case 16:
        // Per frame, like the life count below.
        if (s.Rnd() < 0.1) {
          const float w = s.Rnd();
          pool.SetP2(q.x, q.y, q.z, 0, 0, 0, q.r, q.g, q.b, 17,
                     static_cast<float>(Add16(q.life, 30)) * w);
        }
        q.alpha = q.life > 50 ? std::int16_t{100} : Mul16(2, q.life);
        if (LifeRunsOut(q, 1)) pool.Free(i);
        break;
      case 17: {
        const auto [u, chance] = s.Rnds<2>();
        q.alpha = R16(static_cast<float>(Mul16(4, q.life)) * u);
        if (chance < 0.01) pool.SetP2(q.x, q.y, q.z, 0, 0, 0, q.r, q.g, q.b, 9, 2);
        if (LifeRunsOut(q, s.Step)) pool.Free(i);
        break;
      }
      case 18:
      case 19:
        Swerve(s, q, frame, trig);
        if (LifeRunsOut(q, s.Step)) pool.Free(i);
        break;
      case 20:
        q.alpha = Mul16(10, q.life);
        if (LifeRunsOut(q, s.Step)) pool.Free(i);
        break;
      default:
        break;  // kinds without rules only move
    }
  }
}

}  // namespace lv
