// DoubleFire1: an outer sphere of 85 kind 11 stars and an inner, coarser and slower one of 62
// stars of one type drawn for the burst, each sphere with its own colour and turns, then a
// white flash. Both spheres draw a star type; the outer one always uses type 0.
#include "sim/bursts/patterns.h"
#include "sim/bursts/sphere.h"

namespace lv {
namespace {

// Inner star type t = Int(Rnd * 7), each with probability 1/7.
constexpr StarType kTypes[] = {
    {11, 40, false}, {14, 40, true},  {16, 40, false}, {12, 40, false},
    {13, 40, false}, {18, 60, false}, {19, 60, false},
};
constexpr int kTypeCount = sizeof kTypes / sizeof kTypes[0];

}  // namespace

void DoubleFire1(Scene& s, const BurstPoint& o) {
  float speed = s.Rnd() * 500 + 500;
  for (int q = 0; q < 2; ++q) {
    const Colour colour = PickColour(s);
    const float secondColour = PickSecondColour(s);
    const int t = static_cast<int>(IntDown(s.Rnd() * kTypeCount));
    const int rings = 8 - 2 * q;
    const float ta = s.Rnd() * static_cast<float>(rings);
    const float tb = s.Rnd() * static_cast<float>(rings);
    // The inner sphere runs 100 to 150 slower than the outer one.
    speed = (speed - 100) - s.Rnd() * 50;
    const StarType& type = kTypes[t * q];
    const double flag = type.takesSecondColour ? secondColour : 0.0f;
    BurstSphere(rings, 16, speed, ta, tb, [&](double dx, double dy, double dz) {
      const float life = StarLife(s, 20, type.lifeBase, speed);
      PlaceStar(s, o, dx, dy, dz, colour, type.kind, life, flag);
    });
  }
  PlaceFlash(s, o, kWhite, 7);
}

}  // namespace lv
