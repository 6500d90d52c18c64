// The busy scene the display-method benchmarks draw: every slot live, shells, stars and sparks
// over the launch field moving every way, on a 1920 x 1080 screen with the camera 4000 units
// off turned by 30 degrees.
#pragma once

#include <cmath>
#include <cstdint>

#include "base/numbers.h"
#include "base/random.h"
#include "sim/scene.h"
#include "sim/tables.h"

namespace lv::bench {

constexpr int kBusyWidth = 1920;
constexpr int kBusyHeight = 1080;

struct BusyScene {
  // The kinds in the proportions a running show has them, rather than every kind equally often
  // (a hundred large flashes: the worst case).
  bool showKinds = false;
  // The overlay and title still on, the camera moving (its text drawn), as in the first seconds
  // of a busy display.
  bool overlay = false;
};

inline std::int16_t Draw(SeededRandom& random, double lo, double hi) {
  return static_cast<std::int16_t>(std::lround(lo + (hi - lo) * random.Next()));
}

// Live particles of each kind per frame, averaged over two minutes of the show (seeds 1 and
// 5, saver defaults): mostly small stars and sparks, a few shells, seldom a flash.
inline constexpr double kShowKinds[21] = {0,  0.4, 0.7, 0.3, 0,   0,  0,   0.05, 0.2, 3, 0,
                                          62, 2.5, 27,  8,   170, 40, 190, 6,    14,  16};

inline std::int16_t ShowKind(SeededRandom& random) {
  double total = 0;
  for (double w : kShowKinds) total += w;
  double pick = random.Next() * total;
  for (std::int16_t k = 1; k <= 20; ++k) {
    pick -= kShowKinds[k];
    if (pick < 0) return k;
  }
  return 17;
}

inline void FillBusyScene(Scene& s, SeededRandom& random, BusyScene options = {}) {
  s.screenWidth = kBusyWidth;
  s.screenHeight = kBusyHeight;
  s.useTexture = 1;
  if (options.overlay) {
    s.elapsed = 1000;
    s.camMode = 1;
    s.camYaw = 30;
    s.camDist = 4000;
    s.liveCount = kPoolSize;
    s.loadRatio = 0.5;
    s.fadeColor = 0x60000000u;
  }
  FillKindSize(s);
  FillSineTables(s);
  s.camCos = std::cos(30 * kPiShort / 180);
  s.camSin = std::sin(30 * kPiShort / 180);
  s.camX = 4000 * s.camSin;
  s.camZ = 4000 * s.camCos;
  for (int i = 0; i < kPoolSize; ++i) {
    Particle p{};
    p.x = Draw(random, -1500, 1500);
    p.y = Draw(random, -1000, 2000);
    p.z = Draw(random, -1500, 1500);
    p.vx = Draw(random, -400, 400);
    p.vy = Draw(random, -400, 400);
    p.vz = Draw(random, -400, 400);
    p.r = Draw(random, 50, 100);
    p.g = Draw(random, 50, 100);
    p.b = Draw(random, 50, 100);
    p.alpha = Draw(random, 0, 100);
    p.kind = options.showKinds ? ShowKind(random) : Draw(random, 1, 20);
    s.pool.At(i) = p;
    s.pool.slotUsed[i] = kSlotLive;
  }
}

}  // namespace lv::bench
