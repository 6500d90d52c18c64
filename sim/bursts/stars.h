// What every burst pattern shares: the point a burst starts from, palette picks, star lives
// and the placing of stars and flashes through the pool. Rnd products stay in single
// precision as the saver computed them; the pool rounds every value to 16 bits.
#pragma once

#include <cstdint>

#include "base/numbers.h"
#include "sim/scene.h"

namespace lv {

// The bursting particle's position and velocity, copied when the burst starts.
struct BurstPoint {
  double x, y, z, vx, vy, vz;
};

inline BurstPoint BurstPointOf(const Particle& p) {
  BurstPoint o;
  o.x = p.x, o.y = p.y, o.z = p.z, o.vx = p.vx, o.vy = p.vy, o.vz = p.vz;
  return o;
}

struct Colour {
  std::int16_t r, g, b;
};

inline constexpr Colour kWhite{100, 100, 100};

// One draw: the palette row nearest Rnd * paletteLast, so the first and last rows come up
// half as often as the others.
inline Colour PickColour(Scene& s) {
  const float pick = s.Rnd() * s.paletteLast;
  const std::int16_t(&row)[3] = s.palette[R16(pick)];
  return {row[0], row[1], row[2]};
}

// One draw: the unrounded second colour a kind 14 star turns to; stored rounded as its flag.
inline float PickSecondColour(Scene& s) { return s.Rnd() * s.paletteLast; }

// One draw: Rnd * span + base + S / 20, all single precision.
inline float StarLife(Scene& s, float span, float base, float speed) {
  return s.Rnd() * span + base + speed / 20.0f;
}

// What the stars of a burst become: kind, life base and whether the flag carries the second
// colour (kind 14).
struct StarType {
  std::int16_t kind;
  float lifeBase;
  bool takesSecondColour;
};

// A star at the burst point with the burst's velocity plus the offset.
inline void PlaceStar(Scene& s, const BurstPoint& o, double dx, double dy, double dz, Colour c,
                      std::int16_t kind, double life, double flag = 0) {
  s.pool.PlaceParticle(o.x, o.y, o.z, o.vx + dx, o.vy + dy, o.vz + dz, c.r, c.g, c.b, kind, life,
                       flag);
}

// A flash: at rest at the burst point, life 2, whatever the burst's velocity.
inline void PlaceFlash(Scene& s, const BurstPoint& o, Colour c, std::int16_t kind) {
  s.pool.PlaceParticle(o.x, o.y, o.z, 0, 0, 0, c.r, c.g, c.b, kind, 2);
}

}  // namespace lv
