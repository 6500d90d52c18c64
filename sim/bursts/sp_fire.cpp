// SpFire1: 9 to 32 kind 12 stars thrown in random directions at one speed, each in its own
// colour, then a white flash. The one shell pattern off the burst sphere; its angles use
// 3.14159, not the sphere's pi'.
#include <cmath>

#include "sim/bursts/patterns.h"

namespace lv {

void SpFire1(Scene& s, const BurstPoint& o) {
  const float speed = s.Rnd() * 200 + 200;
  const float last = s.Rnd() * 24 + 8;  // stars i = 0, 1, ... while i <= last
  for (int i = 0; static_cast<float>(i) <= last; ++i) {
    const double a = s.Rnd() * kPiShort * 2;  // from the y axis, evenly over a full turn
    const double b = s.Rnd() * kPiShort * 2;
    const double sinA = std::sin(a);
    const double dx = sinA * (speed * std::cos(b));
    const double dy = speed * std::cos(a);
    const double dz = sinA * (speed * std::sin(b));
    const Colour colour = PickColour(s);
    const float life = s.Rnd() * 5 + 20;
    PlaceStar(s, o, dx, dy, dz, colour, 12, life);
  }
  PlaceFlash(s, o, kWhite, 7);
}

}  // namespace lv
