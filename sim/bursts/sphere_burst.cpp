/*
 * Builds one-colour spheres out of random draws. The opening draws fix the frame, colour and
 * speed; the typed burst then picks its star type, walks the sphere placing a star per offset, and
 * adds the flash. It returns its opening so a caller can add to the same sphere, as TypeFire does
 * with its ring.
 */
#include "sim/bursts/sphere_burst.h"

namespace lv {

SphereStart DrawSphereStart(Scene& s, int rings, float speedSpan, float speedBase) {
  // One draw per statement: as call arguments, ta and tb could be evaluated in either order.
  const float turns = static_cast<float>(rings);
  const float ta = s.Rnd() * turns;
  const float tb = s.Rnd() * turns;
  const Colour colour = PickColour(s);
  const float speed = s.Rnd() * speedSpan + speedBase;
  return {MakeSphereFrame(rings, ta, tb), colour, speed};
}

SphereStart TypedSphereBurst(Scene& s, const BurstPoint& o, const TypedSphere& sphere) {
  const SphereStart start = DrawSphereStart(s, sphere.rings, sphere.speedSpan, sphere.speedBase);
  const StarType* type = &sphere.types.front();
  float secondColour = 0;
  if (sphere.types.size() > 1) {
    // With five types, a draw of 0.7 gives 3.5 and so index 3.
    const float pick = s.Rnd() * static_cast<float>(sphere.types.size());
    type = &sphere.types[static_cast<std::size_t>(IntDown(pick))];
    // Drawn even when the type ignores it, so the draw count doesn't depend on the type.
    secondColour = PickSecondColour(s);
  }
  const double flag = type->takesSecondColour ? secondColour : 0.0f;
  WalkBurstSphere(start.frame, sphere.scale, start.speed, [&](double dx, double dy, double dz) {
    const float life = StarLife(s, sphere.lifeSpan, type->lifeBase, start.speed);
    PlaceStar(s, o, dx, dy, dz, start.colour, type->kind, life, flag);
  });
  PlaceFlash(s, o, start.colour, sphere.flashKind);
  return start;
}

}  // namespace lv
