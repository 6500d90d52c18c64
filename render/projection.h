// Where a particle lands on the screen, shared by the four display methods: the world point
// turned about the vertical axis into the camera's frame, divided by its depth and scaled by
// the screen width; and, for the tailed methods, the screen direction of its motion and how
// far its tail stretches. All in double precision; vertices take single precision later.
#pragma once

#include <cstdint>
#include <optional>

#include "sim/pool.h"
#include "sim/scene.h"

namespace lv {

// Anything nearer than this is behind the camera's near limit and not drawn.
inline constexpr double kNearDepth = 100;

struct ScreenPoint {
  double d;   // depth
  double sx;  // screen x, pixels
  double sy;  // screen y, pixels; the vertical centre is half the screen *width*
  double k;   // size base: the sprite size of the kind at this depth, pixels
};

// Empty when the particle lies nearer than kNearDepth.
std::optional<ScreenPoint> ProjectPoint(const Scene& s, const Particle& p);

// The tail trails behind the particle along (sA, -cA), stretched L >= 1 times.
struct TailDirection {
  double stretch;
  double cA;
  double sA;
};

TailDirection TailOf(const Scene& s, const Particle& p);

// The angle of the screen motion (x, y) in whole degrees, about -180..180, computed with the
// short pi and rounded down: MotionAngle(0, 0) is -91 and MotionAngle(1, -1) is -46.
std::int16_t MotionAngle(double x, double y);

}  // namespace lv
