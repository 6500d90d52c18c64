#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "base/errors.h"
#include "base/numbers.h"
#include "sim/block_pass.h"
#include "sim/bursts/bursts.h"
#include "sim/frame_rules.h"
#include "sim/frame_steps.h"
#include "sim/late_push.h"
#include "sim/spin_trig.h"

namespace lv {

namespace {

// The rules as written, one R16 per field.
void MoveAsWritten(ParticleRef q, const FrameRules& f) {
  q.x() = R16(q.x() + (q.vx() / 10.0) * f.stepReal);
  q.y() = R16(q.y() + (q.vy() / 10.0) * f.stepReal);
  q.z() = R16(q.z() + (q.vz() / 10.0) * f.stepReal);
}

void DragAsWritten(ParticleRef q, const KindMotion& k) {
  q.vx() = R16(k.p * q.vx());
  q.vy() = R16(k.p * q.vy() + k.G);
  q.vz() = R16(k.p * q.vz());
}

// The push of a swerving star at distance d of life from 40, as written.
void PushAsWritten(ParticleRef q, int d, const SpinSinCos& a, const SpinSinCos& b) {
  q.vx() = R16(q.vx() + d * (b.sin * a.cos) * 4);
  q.vy() = R16(q.vy() + d * (b.sin * a.sin) * 4);
  q.vz() = R16(q.vz() + d * b.cos);
}

#if defined(__SSE2__)
// A velocity in doubles: (vx, vy) and (vz, unused).
struct Velocity {
  __m128d xy, z;
};

// The velocity rounded as R16 rounds into lanes 0, 1 and 2 of `v`; false when one does not fit.
// The conversion rounds in the FPU's default mode, nearest with halves to even, as R16's sum does;
// out of range (NaN included) it gives 0x80000000, which fails the check.
[[gnu::always_inline]] inline bool TryRound(const Velocity& u, __m128i& v) {
  v = _mm_unpacklo_epi64(_mm_cvtpd_epi32(u.xy), _mm_cvtpd_epi32(u.z));
  // Each lane plus 32768 lies in 0..65535 exactly when it fits 16 bits.
  const __m128i high = _mm_srli_epi32(_mm_add_epi32(v, _mm_set1_epi32(32768)), 16);
  return _mm_movemask_epi8(_mm_cmpeq_epi32(high, _mm_setzero_si128())) == 0xFFFF;
}

// Stores the velocity only when all three fields fit; false, with nothing stored, when one does
// not.
[[gnu::always_inline]] inline bool TryStoreVelocity(ParticleRef q, const Velocity& u) {
  __m128i v;
  if (!TryRound(u, v)) return false;
  q.vx() = static_cast<std::int16_t>(_mm_extract_epi16(v, 0));
  q.vy() = static_cast<std::int16_t>(_mm_extract_epi16(v, 2));
  q.vz() = static_cast<std::int16_t>(_mm_extract_epi16(v, 4));
  return true;
}

// The written products and sums of the drag, two fields in one instruction; p v + 0 differs from
// p v only in the sign of a zero, which rounds to the same field.
Velocity Dragged(const KindMotion& k, const Velocity& v) {
  return {_mm_add_pd(_mm_mul_pd(_mm_set1_pd(k.p), v.xy), _mm_set_pd(k.G, 0.0)),
          _mm_mul_sd(_mm_set_sd(k.p), v.z)};
}

// The written push, in the same order of operations.
Velocity Pushed(ParticleRef q, int d, const SpinSinCos& a, const SpinSinCos& b) {
  const __m128d push = _mm_mul_pd(
      _mm_mul_pd(_mm_set1_pd(d), _mm_mul_pd(_mm_set1_pd(b.sin), _mm_set_pd(a.sin, a.cos))),
      _mm_set1_pd(4.0));
  return {_mm_add_pd(_mm_set_pd(q.vy(), q.vx()), push), _mm_set_sd(q.vz() + d * b.cos)};
}

bool TryDrag(ParticleRef q, const KindMotion& k) {
  return TryStoreVelocity(q, Dragged(k, {_mm_set_pd(q.vy(), q.vx()), _mm_set_sd(q.vz())}));
}

bool TryPush(ParticleRef q, int d, const SpinSinCos& a, const SpinSinCos& b) {
  return TryStoreVelocity(q, Pushed(q, d, a, b));
}

// The push and then the drag, the pushed velocity kept in registers between them; nothing is
// stored unless both fit.
bool TryPushAndDrag(ParticleRef q, int d, const SpinSinCos& a, const SpinSinCos& b,
                    const KindMotion& k) {
  __m128i v;
  if (!TryRound(Pushed(q, d, a, b), v)) return false;
  const Velocity pushed{_mm_cvtepi32_pd(v), _mm_cvtepi32_pd(_mm_srli_si128(v, 8))};
  return TryStoreVelocity(q, Dragged(k, pushed));
}
#else
// Without SSE2 every one takes the rules as written.
bool TryDrag(ParticleRef, const KindMotion&) { return false; }
bool TryPush(ParticleRef, int, const SpinSinCos&, const SpinSinCos&) { return false; }
bool TryPushAndDrag(ParticleRef, int, const SpinSinCos&, const SpinSinCos&, const KindMotion&) {
  return false;
}
#endif

// The drag and gravity of `k`; the written path on overflow raises the error at its own field.
void Drag(ParticleRef q, const KindMotion& k) {
  if (!TryDrag(q, k)) DragAsWritten(q, k);
}

void Push(ParticleRef q, int d, const SpinSinCos& a, const SpinSinCos& b) {
  if (!TryPush(q, d, a, b)) PushAsWritten(q, d, a, b);
}

// The move by tenths (FrameRules::tenthsByProduct): the same fields as MoveAsWritten, and the
// overflow error at the same field, without its three divisions.
void MoveByTenths(ParticleRef q, const FrameRules& f) {
  q.x() = R16((10 * q.x() + q.vx() * f.step) * 0.1);
  q.y() = R16((10 * q.y() + q.vy() * f.step) * 0.1);
  q.z() = R16((10 * q.z() + q.vz() * f.step) * 0.1);
}

// The position update, then the drag and gravity of `k` (the kind's own, or none).
void Advance(ParticleRef q, const FrameRules& f, const KindMotion& k) {
  if (f.tenthsByProduct) {
    MoveByTenths(q, f);
  } else {
    MoveAsWritten(q, f);
  }
  Drag(q, k);
}

// k = R(3 Rnd): rows 0..3, the outer two half as often (Rnd < 1, so k fits).
std::int16_t ShellRow(float u) { return R16Fitting(3.0f * u); }
std::int16_t PickShellRow(Scene& s) { return ShellRow(s.Rnd()); }

// A spark thrown off in a random direction at up to 3 units per tick, in a colour of
// rows 0..3. Draws the row first, then the three velocities.
// Inline in both callers: as a call, with the registers it saves and restores, it cost a shell with
// a trail a sixth of its frame.
[[gnu::always_inline]] inline void ShedSpark(Scene& s, ParticleRef q, std::int16_t kind,
                                             std::int16_t life) {
  const auto [row, u1, u2, u3] = s.Rnds<4>();
  const std::int16_t k = ShellRow(row);
  s.pool.SetP2(q.x(), q.y(), q.z(), 60.0f * u1 - 30.0f, 60.0f * u2 - 30.0f, 60.0f * u3 - 30.0f,
               s.Palette[k][0], s.Palette[k][1], s.Palette[k][2], kind, life);
}

// Counts life down by `by`; true once it has dropped below 0.
bool LifeRunsOut(ParticleRef q, std::int16_t by) {
  q.life() = Sub16(q.life(), by);
  return q.life() < 0;
}

// Runs after the drag and gravity.
void Shell(Scene& s, int i, ParticleRef q) {
  q.alpha() = Neg16(q.vy());
  if (q.kind() == 2) {
    ShedSpark(s, q, 15, 30);
  } else if (q.kind() == 3) {
    const std::int16_t k = PickShellRow(s);  // drawn on every update, used once
    if (q.vy() < 200 && q.life() == 0) {
      q.life() = 1;
      s.pool.SetP2(q.x(), q.y(), q.z(), 0.7 * q.vx(), 0.7 * q.vy(), 0.7 * q.vz(), s.Palette[k][0],
                   s.Palette[k][1], s.Palette[k][2], 12, 2);
    }
  }
  // The update in which the climb ends is the one that bursts.
  if (q.vy() > 0) Bom1(s, i);
}

// The push at distance d of life from 40, and then the drag.
void PushAndDrag(ParticleRef q, int d, const SpinSinCos& a, const SpinSinCos& b,
                 const KindMotion& motion) {
  if (TryPushAndDrag(q, d, a, b, motion)) return;
  Push(q, d, a, b);
  Drag(q, motion);
}

// A swerving star's spin angles, drawn on its first frame of the push.
void DrawSpins(Scene& s, ParticleRef q) {
  q.flag() = 1;
  const auto [a, b] = s.Rnds<2>();
  // Whole radians 0..6, as u < 1.
  q.spinA() = R16Fitting(a * kPiShort * 2);
  q.spinB() = R16Fitting(b * kPiShort * 2);
}

// Kinds 18 and 19, position update included unless `moved`: the spin angles are drawn and the push
// given between the move and the drag.
void Swerve(Scene& s, ParticleRef q, const FrameRules& frame, bool moved) {
  if (!moved) Advance(q, frame, frame.Still());
  if (q.life() < 50 && q.flag() == 0) DrawSpins(s, q);
  const KindMotion& motion = frame.Of(q.kind());
  // Once per frame: the push rises and falls with the distance of life from 40.
  if (q.life() < 50 && q.flag() == 1 && q.life() > 30) {
    // A spark shed between the push and the drag sees the pushed star, but only its position,
    // which neither changes; without one, the two go in one.
    if (q.kind() == 19 && q.life() % 2 == 0) {
      Push(q, std::abs(q.life() - 40), SpinOf(q.spinA()), SpinOf(q.spinB()));
      ShedSpark(s, q, 20, 10);
      Drag(q, motion);
    } else {
      PushAndDrag(q, std::abs(q.life() - 40), SpinOf(q.spinA()), SpinOf(q.spinB()), motion);
    }
  } else {
    Drag(q, motion);
  }
  q.alpha() = Mul16(2, q.life());
}

// The walk's part of a swerving star pushed after the walk (see PassBlocks), whose alpha and life
// the blocks have already set: the spin angles on its first frame of the push, and the spark of a
// trailing star on the even lives, as Swerve has them.
void SwervePushedLater(Scene& s, ParticleRef q, std::int16_t step) {
  if (q.flag() == 0) DrawSpins(s, q);
  if (q.kind() == 19 && Add16(q.life(), step) % 2 == 0) ShedSpark(s, q, 20, 10);
}

// One slot's frame; `moved` when the blocks have already moved it (with its drag and gravity, or
// for the swerving stars without).
void UpdateSlot(Scene& s, int i, const FrameRules& frame, bool moved) {
  Pool& pool = s.pool;
  const ParticleRef q = pool.At(i);
  // Every kind but the swerving stars drags right after it moves (or feels no drag).
  if (!moved && q.kind() != 18 && q.kind() != 19) Advance(q, frame, frame.Of(q.kind()));
  switch (q.kind()) {
    case 1:
    case 2:
    case 3:
      Shell(s, i, q);
      break;
    case 7:
    case 8:
    case 9:
      // Per frame, so a flash lasts the same number of frames whatever Step is.
      q.life() = Sub16(q.life(), 1);
      if (q.life() == 0 || s.ShowBursts == 0) pool.Free(i);
      q.alpha() = 100;  // also into a freed slot: its next occupant starts with it
      break;
    case 11:
    case 15:
      q.alpha() = Mul16(2, q.life());
      if (LifeRunsOut(q, s.Step)) pool.Free(i);
      break;
    case 12:
    case 13:
      q.alpha() = Add16(Mul16(2, q.life()), 30);
      if (LifeRunsOut(q, s.Step)) {
        if (q.kind() == 12) {
          Bom2(s, i);
        } else {
          Bom3(s, i);
        }
      }
      break;
    case 14:
      q.alpha() = R16(2.5 * q.life());
      q.life() = Sub16(q.life(), s.Step);
      if (q.life() < 25) {
        if (q.flag() < 0 || q.flag() >= kPaletteRows)
          throw RuntimeError("palette row out of range");
        q.r() = s.Palette[q.flag()][0];
        q.g() = s.Palette[q.flag()][1];
        q.b() = s.Palette[q.flag()][2];
      }
      if (q.life() < 0) pool.Free(i);
      break;
    case 16:
      // Per frame, like the life count below.
      if (s.Rnd() < 0.1) {
        const float w = s.Rnd();
        pool.SetP2(q.x(), q.y(), q.z(), 0, 0, 0, q.r(), q.g(), q.b(), 17,
                   static_cast<float>(Add16(q.life(), 30)) * w);
      }
      q.alpha() = q.life() > 50 ? std::int16_t{100} : Mul16(2, q.life());
      if (LifeRunsOut(q, 1)) pool.Free(i);
      break;
    case 17: {
      const auto [u, chance] = s.Rnds<2>();
      // 4 life wraps into 16 bits and u < 1: the product lies in (-32768.5, 32767).
      q.alpha() = R16Fitting(static_cast<float>(Mul16(4, q.life())) * u);
      if (chance < 0.01) pool.SetP2(q.x(), q.y(), q.z(), 0, 0, 0, q.r(), q.g(), q.b(), 9, 2);
      if (LifeRunsOut(q, s.Step)) pool.Free(i);
      break;
    }
    case 18:
    case 19:
      Swerve(s, q, frame, moved);
      if (LifeRunsOut(q, s.Step)) pool.Free(i);
      break;
    case 20:
      q.alpha() = Mul16(10, q.life());
      if (LifeRunsOut(q, s.Step)) pool.Free(i);
      break;
    default:
      break;  // kinds without rules only move
  }
}

// Takes the marked slots through UpdateSlot in slot order (the stars pushed later through
// SwervePushedLater), and with them every slot a placement fills ahead of the walk while it runs:
// sparks and bursts placed during this pass into later slots are moved and updated before the pass
// ends, as they would be by a pass that read each slot's live flag afresh. A slot filled behind the
// walk waits for the next pass.
void Walk(Scene& s, const FrameRules& frame, const WalkMarks& marks) {
  Pool& pool = s.pool;
  for (int word = 0; word < kSlotWords; ++word) {
    // Read once: to the compiler the placements' stores into the pool might reach the marks.
    const std::uint64_t unmoved = marks.unmoved[word], pushLater = marks.pushLater[word];
    std::uint64_t seen = pool.Placed[word];
    std::uint64_t due = marks.walk[word] | seen;
    while (due != 0) {
      const int bit = std::countr_zero(due);
      due &= due - 1;
      const int i = word * 64 + bit;
      if (!pool.IsLive(i)) continue;
      const bool fresh = (seen >> bit) & 1;
      if (fresh) ++s.LiveCount;
      if (!fresh && ((pushLater >> bit) & 1) != 0) {
        SwervePushedLater(s, pool.At(i), frame.step);
      } else {
        UpdateSlot(s, i, frame, !fresh && ((unmoved >> bit) & 1) == 0);
      }
      // Slots this slot's rules filled ahead join the walk, those behind wait. Only a slot that
      // placed changes the bits, so the step to the next slot stays one cleared bit.
      const std::uint64_t placed = pool.Placed[word];
      if (placed != seen) {
        const std::uint64_t ahead = bit == 63 ? 0 : ~std::uint64_t{0} << (bit + 1);
        due |= placed & ~seen & ahead;
        seen = placed;
      }
    }
  }
}

// One star at a time, the swerving stars of `due`: those left for after the walk that the push four
// at a time could not take. Their life is already counted down; none of them is freed in this
// frame, so each slot still holds its star.
void PushAfterWalk(Scene& s, const FrameRules& frame, const std::uint64_t (&due)[kSlotWords]) {
  for (int word = 0; word < kSlotWords; ++word) {
    for (std::uint64_t bits = due[word]; bits != 0; bits &= bits - 1) {
      const ParticleRef q = s.pool.At(word * 64 + std::countr_zero(bits));
      const int d = std::abs(Add16(q.life(), frame.step) - 40);
      PushAndDrag(q, d, SpinOf(q.spinA()), SpinOf(q.spinB()), frame.Of(q.kind()));
    }
  }
}

// Every live slot for the walk, none moved.
void MarkEverySlot(const Pool& pool, WalkMarks& marks) {
  marks = {};
  for (int i = 0; i < kPoolSize; ++i) {
    if (!pool.IsLive(i)) continue;
    marks.walk[i / 64] |= std::uint64_t{1} << (i % 64);
    ++marks.liveCount;
  }
  for (std::uint64_t& word : marks.unmoved) word = ~std::uint64_t{0};
}

// The walk's slot search by bits (Pool::TrackFreeSlots), ended however the walk ends.
class FreeSlotTracking {
 public:
  FreeSlotTracking(Pool& pool, const WalkMarks& marks) : pool_(pool) {
    pool.TrackFreeSlots(marks.free);
  }
  ~FreeSlotTracking() { pool_.StopTrackingFreeSlots(); }
  FreeSlotTracking(const FreeSlotTracking&) = delete;
  FreeSlotTracking& operator=(const FreeSlotTracking&) = delete;

 private:
  Pool& pool_;
};

void Pass(Scene& s, bool inBlocks) {
  const FrameRules frame(s.Step);
  WalkMarks marks;
  const bool blocks =
      inBlocks && frame.tenthsByProduct && PassBlocks(s.pool, frame, s.ShowBursts, marks);
  if (!blocks) MarkEverySlot(s.pool, marks);
  s.pool.ForgetPlacements();
  s.LiveCount = marks.liveCount;
  if (!blocks) {
    // The slot-by-slot pass keeps the search as written, for the blocks to be checked against,
    // and leaves no star to push after the walk.
    Walk(s, frame, marks);
    return;
  }
  {
    const FreeSlotTracking tracking(s.pool, marks);
    Walk(s, frame, marks);
  }
  std::uint64_t left[kSlotWords];
  PushAndDragInFours(s.pool, frame, marks.pushLater, left);
  PushAfterWalk(s, frame, left);
}

}  // namespace

void ParticlePass(Scene& s) { Pass(s, true); }

void ParticlePassSlotBySlot(Scene& s) { Pass(s, false); }

}  // namespace lv
