// TypeFire: a sphere of one star type, its flash, then a ring of 20 kind 11 stars around the
// sphere's equator, 1.4 times faster, in a colour of its own.
#include "sim/bursts/patterns.h"
#include "sim/bursts/sphere_burst.h"

namespace lv {
namespace {

// Star type t = Int(Rnd * 5), by choice: the main kind (11, or 13 for a non-zero choice)
// three times in five.
constexpr StarType kTypes[2][5] = {
    {{11, 40, false}, {11, 40, false}, {11, 40, false}, {14, 40, true}, {19, 40, false}},
    {{13, 40, false}, {13, 40, false}, {13, 40, false}, {14, 40, true}, {19, 40, false}},
};

constexpr TypedSphere kSphere[2] = {
    {8, 16, 500, 200, 20, kTypes[0], 7},
    {8, 16, 500, 200, 20, kTypes[1], 7},
};

// The ring is the equator (j = 4) of a finer sphere of the same turns: 20 stars, not 21,
// because n = 20 * sin(pi' / 2) falls just below 20.
constexpr int kRingScale = 20;
constexpr int kEquator = 4;

}  // namespace

void TypeFire(Scene& s, const BurstPoint& o, int choice) {
  const SphereStart start = TypedSphereBurst(s, o, kSphere[choice == 0 ? 0 : 1]);
  const double ringSpeed = start.speed * 1.4;
  const Colour colour = PickColour(s);
  WalkSphereRing(start.frame, kEquator, kRingScale, ringSpeed,
                 [&](double dx, double dy, double dz) {
                   // Single precision up to the double speed term.
                   const float base = s.Rnd() * 20 + 40;
                   PlaceStar(s, o, dx, dy, dz, colour, 11, base + ringSpeed / 20);
                 });
}

}  // namespace lv
