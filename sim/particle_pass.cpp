#include <cmath>
#include <cstdlib>
#include <iterator>

#include "sim/bursts/bursts.h"
#include "base/errors.h"
#include "base/numbers.h"
#include "sim/frame_steps.h"

namespace lv {

namespace {

// Drag factor per tick (an index into kDragFactors, or none) and gravity per tick by kind.
// Kinds 7, 8, 9 and 17 feel neither; kinds without rules are never looked up.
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

// p = f^Step and G = g * Step for every kind, worked out once per frame. std::pow is called
// once per drag factor, so each p is exactly the per-particle pow it replaces.
struct FrameDrag {
  explicit FrameDrag(std::int16_t step) {
    double factor[std::size(kDragFactors)];
    for (std::size_t f = 0; f < std::size(kDragFactors); ++f) {
      factor[f] = std::pow(kDragFactors[f], static_cast<double>(step));
    }
    for (int k = 0; k < kKindCount; ++k) {
      p[k] = kPhysics[k].drag == kNoDrag ? 1.0 : factor[kPhysics[k].drag];
      G[k] = Mul16(kPhysics[k].gravity, step);
    }
  }
  double p[kKindCount];
  std::int16_t G[kKindCount];
};

void Move(Particle& q, double step) {
  q.x = R16(q.x + (q.vx / 10.0) * step);
  q.y = R16(q.y + (q.vy / 10.0) * step);
  q.z = R16(q.z + (q.vz / 10.0) * step);
}

void DragAndGravity(Particle& q, const FrameDrag& frame) {
  const double p = frame.p[q.kind];
  q.vx = R16(p * q.vx);
  q.vy = R16(p * q.vy + frame.G[q.kind]);
  q.vz = R16(p * q.vz);
}

// k = R(3 Rnd): rows 0..3, the outer two half as often.
std::int16_t PickShellRow(Scene& s) { return R16(3.0f * s.Rnd()); }

// A spark thrown off in a random direction at up to 3 units per tick, in a colour of
// rows 0..3. Draws the row first, then the three velocities.
void ShedSpark(Scene& s, const Particle& q, std::int16_t kind, std::int16_t life) {
  const std::int16_t k = PickShellRow(s);
  const float u1 = s.Rnd();
  const float u2 = s.Rnd();
  const float u3 = s.Rnd();
  s.pool.SetP2(q.x, q.y, q.z, 60.0f * u1 - 30.0f, 60.0f * u2 - 30.0f, 60.0f * u3 - 30.0f,
               s.Palette[k][0], s.Palette[k][1], s.Palette[k][2], kind, life);
}

// Counts life down by `by`; true once it has dropped below 0.
bool LifeRunsOut(Particle& q, std::int16_t by) {
  q.life = Sub16(q.life, by);
  return q.life < 0;
}

void Shell(Scene& s, int i, Particle& q, const FrameDrag& frame) {
  DragAndGravity(q, frame);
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

void Swerve(Scene& s, Particle& q, const FrameDrag& frame) {
  if (q.life < 50 && q.flag == 0) {
    q.flag = 1;
    q.spinA = R16(s.Rnd() * kPiShort * 2);
    q.spinB = R16(s.Rnd() * kPiShort * 2);
  }
  // Once per frame: the push rises and falls with the distance of life from 40.
  if (q.life < 50 && q.flag == 1 && q.life > 30) {
    const int d = std::abs(q.life - 40);
    const double a = q.spinA, b = q.spinB;
    q.vx = R16(q.vx + d * (std::sin(b) * std::cos(a)) * 4);
    q.vy = R16(q.vy + d * (std::sin(b) * std::sin(a)) * 4);
    q.vz = R16(q.vz + d * std::cos(b));
    if (q.kind == 19 && q.life % 2 == 0) ShedSpark(s, q, 20, 10);
  }
  DragAndGravity(q, frame);
  q.alpha = Mul16(2, q.life);
}

}  // namespace

void ParticlePass(Scene& s) {
  const FrameDrag frame(s.Step);
  const double step = s.Step;
  Pool& pool = s.pool;
  s.LiveCount = 0;
  for (int i = 0; i < kPoolSize; ++i) {
    // Read afresh for every slot: sparks and bursts placed during this pass into later
    // slots are moved and updated before the pass ends.
    if (pool.SlotUsed[i] != kSlotLive) continue;
    ++s.LiveCount;
    Particle& q = pool.Particles[i];
    Move(q, step);
    switch (q.kind) {
      case 1:
      case 2:
      case 3:
        Shell(s, i, q, frame);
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
        DragAndGravity(q, frame);
        q.alpha = Mul16(2, q.life);
        if (LifeRunsOut(q, s.Step)) pool.Free(i);
        break;
      case 12:
      case 13:
        DragAndGravity(q, frame);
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
        DragAndGravity(q, frame);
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
        DragAndGravity(q, frame);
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
        const float u = s.Rnd();
        q.alpha = R16(static_cast<float>(Mul16(4, q.life)) * u);
        if (s.Rnd() < 0.01) pool.SetP2(q.x, q.y, q.z, 0, 0, 0, q.r, q.g, q.b, 9, 2);
        if (LifeRunsOut(q, s.Step)) pool.Free(i);
        break;
      }
      case 18:
      case 19:
        Swerve(s, q, frame);
        if (LifeRunsOut(q, s.Step)) pool.Free(i);
        break;
      case 20:
        DragAndGravity(q, frame);
        q.alpha = Mul16(10, q.life);
        if (LifeRunsOut(q, s.Step)) pool.Free(i);
        break;
      default:
        break;  // kinds without rules only move
    }
  }
}

}  // namespace lv
