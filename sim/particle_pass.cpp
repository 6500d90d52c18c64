// The particle pass: every live slot, in slot order, moved by Step ticks and then taken through
// its kind's rules. A slot is read as live when the pass reaches it, so a particle placed during
// the pass into a later slot is updated in this same pass, one placed into an earlier slot waits
// for the next.
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "base/errors.h"
#include "base/numbers.h"
#include "sim/bursts/bursts.h"
#include "sim/frame_steps.h"

namespace lv {

namespace {

// How a kind with drag and gravity slows and falls in one frame: its drag factor per tick to the
// power Step, and its gravity per tick times Step in 16 bits.
struct Drag {
  Drag(double factorPerTick, std::int16_t gravityPerTick, std::int16_t step)
      : factor(std::pow(factorPerTick, static_cast<double>(step))),
        gravity(Mul16(gravityPerTick, step)) {}
  double factor;
  std::int16_t gravity;
};

struct FrameDrag {
  explicit FrameDrag(std::int16_t step)
      : shell(0.98, 10, step),
        star(0.95, 3, step),
        glitterStar(0.95, 6, step),
        spark(0.94, 2, step) {}
  Drag shell, star, glitterStar, spark;
};

void Move(Particle& q, std::int16_t step) {
  q.x = R16(q.x + (q.vx / 10.0) * step);
  q.y = R16(q.y + (q.vy / 10.0) * step);
  q.z = R16(q.z + (q.vz / 10.0) * step);
}

void SlowAndPull(Particle& q, const Drag& d) {
  q.vx = R16(d.factor * q.vx);
  q.vy = R16(d.factor * q.vy + d.gravity);
  q.vz = R16(d.factor * q.vz);
}

// Counts life down by `by`; true once it has dropped below 0.
bool LifeRunsOut(Particle& q, std::int16_t by) {
  q.life = Sub16(q.life, by);
  return q.life < 0;
}

// k = R(3 Rnd): rows 0..3, the outer two half as often.
std::int16_t PickShellRow(Scene& s) { return R16(3.0f * s.Rnd()); }

// A spark thrown off in a random direction at up to 3 units per tick, in a colour of rows 0..3.
// Draws the row first, then the three velocities.
void ShedSpark(Scene& s, const Particle& q, std::int16_t kind, std::int16_t life) {
  const std::int16_t k = PickShellRow(s);
  const float vx = 60.0f * s.Rnd() - 30.0f;
  const float vy = 60.0f * s.Rnd() - 30.0f;
  const float vz = 60.0f * s.Rnd() - 30.0f;
  s.pool.PlaceParticle(q.x, q.y, q.z, vx, vy, vz, s.palette[k][0], s.palette[k][1], s.palette[k][2],
                       kind, life);
}

// Kinds 1, 2 and 3, after their drag and gravity.
void Shell(Scene& s, int i, Particle& q) {
  q.alpha = Neg16(q.vy);
  if (q.kind == 2) {
    ShedSpark(s, q, 15, 30);
  } else if (q.kind == 3) {
    const std::int16_t k = PickShellRow(s);  // drawn on every update, used once
    if (q.vy < 200 && q.life == 0) {
      q.life = 1;
      s.pool.PlaceParticle(q.x, q.y, q.z, 0.7 * q.vx, 0.7 * q.vy, 0.7 * q.vz, s.palette[k][0],
                           s.palette[k][1], s.palette[k][2], 12, 2);
    }
  }
  // The update in which the climb ends is the one that bursts.
  if (q.vy > 0) BurstShell(s, i);
}

// Kind 14 takes the colour of palette row `flag` late in its life.
void TakeSecondColour(const Scene& s, Particle& q) {
  if (q.flag < 0 || q.flag >= kPaletteRows) throw RuntimeError("palette row out of range");
  q.r = s.palette[q.flag][0];
  q.g = s.palette[q.flag][1];
  q.b = s.palette[q.flag][2];
}

// Kinds 18 and 19: at life 49 the star draws two spin angles (whole radians), and for lives 49
// down to 31 it is pushed once a frame along the direction they fix, hardest 9 lives from 40.
void Swerve(Scene& s, Particle& q, const Drag& drag) {
  if (q.life < 50 && q.flag == 0) {
    q.flag = 1;
    const float a = s.Rnd();
    const float b = s.Rnd();
    q.spinA = R16(a * kPiShort * 2);
    q.spinB = R16(b * kPiShort * 2);
  }
  if (q.life < 50 && q.flag == 1 && q.life > 30) {
    const int d = std::abs(q.life - 40);
    const double sinA = std::sin(q.spinA), cosA = std::cos(q.spinA);
    const double sinB = std::sin(q.spinB), cosB = std::cos(q.spinB);
    q.vx = R16(q.vx + d * (sinB * cosA) * 4);
    q.vy = R16(q.vy + d * (sinB * sinA) * 4);
    q.vz = R16(q.vz + d * cosB);
    if (q.kind == 19 && q.life % 2 == 0) ShedSpark(s, q, 20, 10);
  }
  SlowAndPull(q, drag);
  q.alpha = Mul16(2, q.life);
}

void UpdateParticle(Scene& s, int i, const FrameDrag& drag) {
  Pool& pool = s.pool;
  Particle& q = pool.At(i);
  Move(q, s.step);
  switch (q.kind) {
    case 1:
    case 2:
    case 3:
      SlowAndPull(q, drag.shell);
      Shell(s, i, q);
      break;
    case 7:
    case 8:
    case 9:
      // Per frame, so a flash lasts the same number of frames whatever Step is.
      q.life = Sub16(q.life, 1);
      if (q.life == 0 || s.showBursts == 0) pool.Free(i);
      q.alpha = 100;  // also into a freed slot: its next occupant starts with it
      break;
    case 11:
    case 15:
      SlowAndPull(q, q.kind == 11 ? drag.star : drag.spark);
      q.alpha = Mul16(2, q.life);
      if (LifeRunsOut(q, s.step)) pool.Free(i);
      break;
    case 12:
    case 13:
      SlowAndPull(q, drag.star);
      q.alpha = Add16(Mul16(2, q.life), 30);
      if (LifeRunsOut(q, s.step)) {
        if (q.kind == 12) {
          SmallBurst(s, i);
        } else {
          Pop(s, i);
        }
      }
      break;
    case 14:
      SlowAndPull(q, drag.star);
      q.alpha = R16(2.5 * q.life);
      q.life = Sub16(q.life, s.step);
      if (q.life < 25) TakeSecondColour(s, q);
      if (q.life < 0) pool.Free(i);
      break;
    case 16:
      SlowAndPull(q, drag.glitterStar);
      // Per frame, like the life count below.
      if (s.Rnd() < 0.1) {
        const float w = s.Rnd();
        pool.PlaceParticle(q.x, q.y, q.z, 0, 0, 0, q.r, q.g, q.b, 17,
                           static_cast<float>(Add16(q.life, 30)) * w);
      }
      q.alpha = q.life > 50 ? std::int16_t{100} : Mul16(2, q.life);
      if (LifeRunsOut(q, 1)) pool.Free(i);
      break;
    case 17:
      // A flicker that shrinks with the remaining life, and now and then a small flash.
      q.alpha = R16(static_cast<float>(Mul16(4, q.life)) * s.Rnd());
      if (s.Rnd() < 0.01) pool.PlaceParticle(q.x, q.y, q.z, 0, 0, 0, q.r, q.g, q.b, 9, 2);
      if (LifeRunsOut(q, s.step)) pool.Free(i);
      break;
    case 18:
    case 19:
      Swerve(s, q, drag.star);
      if (LifeRunsOut(q, s.step)) pool.Free(i);
      break;
    case 20:
      SlowAndPull(q, drag.spark);
      q.alpha = Mul16(10, q.life);
      if (LifeRunsOut(q, s.step)) pool.Free(i);
      break;
    default:
      break;  // kinds without rules only move
  }
}

}  // namespace

void ParticlePass(Scene& s) {
  const FrameDrag drag(s.step);
  s.liveCount = 0;
  for (int i = 0; i < kPoolSize; ++i) {
    if (!s.pool.IsLive(i)) continue;
    ++s.liveCount;
    UpdateParticle(s, i, drag);
  }
}

}  // namespace lv
