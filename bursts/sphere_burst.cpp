/*
 * Draws what a whole sphere burst shares, then walks the sphere placing stars of one type, and
 * ends with a flash in the same colour.
 */
#include "bursts/sphere_burst.h"

namespace lv {

SphereStart DrawSphereStart(Scene& s, int rings, float speedSpan, float speedBase) {
  const float turns = static_cast<float>(rings);
  // Scripted sources depend on this draw order: ta, tb, colour, speed.
  const float ta = s.Rnd() * turns;
  const float tb = s.Rnd() * turns;
  const Colour colour = PickColour(s);
  const float speed = s.Rnd() * speedSpan + speedBase;
  return {MakeSphereFrame(rings, ta, tb), colour, speed};
}

SphereStart TypedSphereBurst(Scene& s, const BurstPoint& o, const TypedSphere& spec) {
  const SphereStart start = DrawSphereStart(s, spec.rings, spec.speedSpan, spec.speedBase);
  const StarType* type = &spec.types.front();
  float secondColour = 0;
  if (spec.types.size() > 1) {
    // Rnd stays below 1, so the index stays in range: with 3 types, 0.5 gives 1.5, hence type 1. A
    // single-type spec skips this draw.
    const float pick = s.Rnd() * static_cast<float>(spec.types.size());
    type = &spec.types[static_cast<std::size_t>(IntDown(pick))];
    secondColour = PickSecondColour(s);
  }
  const double flag = type->takesSecondColour ? secondColour : 0.0f;
  WalkBurstSphere(start.frame, spec.scale, start.speed, [&](double dx, double dy, double dz) {
    // Life is worked out per star, while speed and colour are common to the burst.
    const float life = StarLife(s, spec.lifeSpan, type->lifeBase, start.speed);
    PlaceStar(s, o, dx, dy, dz, start.colour, type->kind, life, flag);
  });
  PlaceFlash(s, o, start.colour, spec.flashKind);
  return start;
}

}  // namespace lv
