// Pop: a kind 13 star pops into two kind 15 sparks whose offsets mirror each other in the
// horizontal plane, and leaves a small flash where it was. Its angles use 6.28318 and
// 3.14159 as they stand.
#include <cmath>

#include "sim/bursts/bursts.h"
#include "sim/bursts/stars.h"

namespace lv {
namespace {

void Spark(Scene& s, const BurstPoint& o, Colour colour, float speed, double a1, double a2) {
  const double sinA2 = std::sin(a2);
  const double dx = sinA2 * (speed * std::cos(a1));
  const double dy = speed * std::cos(a2);
  const double dz = sinA2 * (speed * std::sin(a1));
  const float life = s.Rnd() * 20 + 40;
  PlaceStar(s, o, dx, dy, dz, colour, 15, life);
}

}  // namespace

void Pop(Scene& s, int index) {
  ++s.stats.pops;
  // Copied first: the flash may land in this very slot once it is freed.
  const BurstPoint o = BurstPointOf(s.pool.Get(index));
  const Colour colour = PickColour(s);
  const float speed = s.Rnd() * 100 + 200;
  const double a1 = s.Rnd() * kTwoPiShort;
  const double a2 = s.Rnd() * kTwoPiShort;
  Spark(s, o, colour, speed, a1, a2);
  Spark(s, o, colour, speed, a1 + kPiShort, a2 + kPiShort);
  s.pool.Free(index);
  PlaceFlash(s, o, colour, 9);
}

}  // namespace lv
