// The many-colour spheres, NormalFire2 and SpFire2: every star draws its own colour, then its
// life; the two differ only in the star kind and the life base.
#include "sim/bursts/patterns.h"
#include "sim/bursts/sphere.h"

namespace lv {
namespace {

void ManyColourSphere(Scene& s, const BurstPoint& o, std::int16_t kind, float lifeBase) {
  const float ta = s.Rnd() * 8;
  const float tb = s.Rnd() * 8;
  const float speed = s.Rnd() * 500 + 200;
  BurstSphere(8, 16, speed, ta, tb, [&](double dx, double dy, double dz) {
    const Colour colour = PickColour(s);
    const float life = StarLife(s, 20, lifeBase, speed);
    PlaceStar(s, o, dx, dy, dz, colour, kind, life);
  });
  PlaceFlash(s, o, kWhite, 7);
}

}  // namespace

void NormalFire2(Scene& s, const BurstPoint& o) { ManyColourSphere(s, o, 11, 40); }
void SpFire2(Scene& s, const BurstPoint& o) { ManyColourSphere(s, o, 13, 30); }

}  // namespace lv
