// The two shapes most patterns share: the draws that open a one-colour sphere, and a sphere
// whose stars all take one type drawn for the burst, closed by a flash in the burst colour.
// NormalFire, TypeFire, TypeFire2 and SmallFire differ only in the data they pass here.
#pragma once

#include <cstdint>
#include <span>

#include "sim/bursts/sphere.h"
#include "sim/bursts/stars.h"
#include "sim/scene.h"

namespace lv {

// What a one-colour sphere drew before its walk.
struct SphereStart {
  SphereFrame frame;
  Colour colour;
  float speed;  // S, single precision as drawn
};

// Four draws in this order: ta = Rnd * R, tb = Rnd * R, the burst colour,
// S = Rnd * speedSpan + speedBase.
SphereStart DrawSphereStart(Scene& s, int rings, float speedSpan, float speedBase);

struct TypedSphere {
  int rings, scale;  // BurstSphere's R and m
  float speedSpan, speedBase;
  float lifeSpan;  // L = Rnd * lifeSpan + type.lifeBase + S / 20
  // With more than one type the burst draws t = Int(Rnd * count) and then the second
  // colour after its speed; with a single type it draws neither.
  std::span<const StarType> types;
  std::int16_t flashKind;
};

// The opening draws, the star type, the walk with one life draw per star, then the flash.
SphereStart TypedSphereBurst(Scene& s, const BurstPoint& o, const TypedSphere& sphere);

}  // namespace lv
