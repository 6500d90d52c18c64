// The burst sphere: star velocity offsets on latitude rings, turned by two random angles.
// R rings j = 0..R-1 with the step h = pi' / R; ring j holds the stars i = 0, 1, ... while
// i <= m * sin(j * h), spaced 2 * pi' / n apart with n unrounded, so a ring ends a little short
// of a full circle. Offsets are in tenths of a world unit per tick, in double precision.
//
// The walk hands each offset to the caller's callable before it produces the next one, so a
// pattern makes its per-star draws in ring order; the walk itself draws nothing and allocates
// nothing. Used by every pattern but SpFire1 and the pop.
#pragma once

#include <cmath>

#include "base/numbers.h"

namespace lv {

// The turned frame of one walk: the ring count, its angular step and the two turns.
struct SphereFrame {
  int rings;
  double step;  // h
  double cosA, sinA, cosG, sinG;
};

// ta turns second, tb first, both in units of the step h (patterns draw them as Rnd * R).
inline SphereFrame MakeSphereFrame(int rings, double ta, double tb) {
  const double h = kPiSphere / rings;
  const double a = ta * h;
  const double g = tb * h;
  return {rings, h, std::cos(a), std::sin(a), std::cos(g), std::sin(g)};
}

// One latitude ring j of the walk with ring scale m and speed S; emit(dx, dy, dz) per star.
template <class Emit>
void WalkSphereRing(const SphereFrame& f, int j, int m, double speed, Emit&& emit) {
  const double theta = j * f.step;
  const double sinT = std::sin(theta);
  const double cosT = std::cos(theta);
  const double n = m * sinT;
  const double dPhi = n == 0 ? 0.0 : 2 * (kPiSphere / n);
  const double uy = speed * cosT;
  for (int i = 0; i <= n; ++i) {
    const double phi = i * dPhi;
    const double ux = sinT * (speed * std::cos(phi));
    const double uz = sinT * (speed * std::sin(phi));
    // Both turns are reflections, signs as they are: the layout of every burst depends on it.
    const double wy = -uy * f.cosG + uz * f.sinG;
    const double wz = uy * f.sinG + uz * f.cosG;
    const double dx = -ux * f.cosA + wy * f.sinA;
    const double dy = wy * f.cosA + ux * f.sinA;
    emit(dx, dy, wz);
  }
}

// The whole sphere of R rings, ring by ring.
template <class Emit>
void WalkBurstSphere(const SphereFrame& f, int m, double speed, Emit&& emit) {
  for (int j = 0; j < f.rings; ++j) WalkSphereRing(f, j, m, speed, emit);
}

// BurstSphere(R, m, S, ta, tb).
template <class Emit>
void BurstSphere(int rings, int m, double speed, double ta, double tb, Emit&& emit) {
  WalkBurstSphere(MakeSphereFrame(rings, ta, tb), m, speed, emit);
}

}  // namespace lv
