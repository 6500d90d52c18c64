// The one-colour spheres: NormalFire, TypeFire2, SmallFire and MixFire1. The first three are
// rows of data for TypedSphereBurst; MixFire1 draws its kind star by star.
#include "sim/bursts/patterns.h"
#include "sim/bursts/sphere_burst.h"

namespace lv {
namespace {

// NormalFire's star type t = Int(Rnd * 6): plain stars half the time.
constexpr StarType kNormalFireTypes[] = {
    {11, 40, false}, {14, 40, true},  {18, 40, false},
    {19, 40, false}, {11, 40, false}, {11, 40, false},
};
constexpr StarType kGlitterStars[] = {{16, 100, false}};
constexpr StarType kSparks[] = {{15, 40, false}};

constexpr TypedSphere kNormalFire{8, 16, 500, 200, 20, kNormalFireTypes, 7};
constexpr TypedSphere kTypeFire2{8, 16, 500, 200, 30, kGlitterStars, 7};
constexpr TypedSphere kSmallFire{4, 8, 50, 100, 20, kSparks, 8};

// MixFire1's popping stars: Rnd below the single-precision 0.2, strictly.
constexpr float kPopShare = 0.2f;

}  // namespace

void NormalFire(Scene& s, const BurstPoint& o) { TypedSphereBurst(s, o, kNormalFire); }

void TypeFire2(Scene& s, const BurstPoint& o, int /*choice*/) {
  TypedSphereBurst(s, o, kTypeFire2);
}

void SmallFire(Scene& s, const BurstPoint& o) { TypedSphereBurst(s, o, kSmallFire); }

void MixFire1(Scene& s, const BurstPoint& o) {
  const SphereStart start = DrawSphereStart(s, 8, 500, 200);
  WalkBurstSphere(start.frame, 16, start.speed, [&](double dx, double dy, double dz) {
    const std::int16_t kind = s.Rnd() < kPopShare ? 13 : 11;
    const float life = StarLife(s, 20, 40, start.speed);
    PlaceStar(s, o, dx, dy, dz, start.colour, kind, life);
  });
  PlaceFlash(s, o, start.colour, 7);
}

}  // namespace lv
