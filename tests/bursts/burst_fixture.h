// Shared pieces of the burst tests: a scene with filled tables driven by a scripted Rnd, the
// particles a burst placed (in slot order, which on a fresh pool is the order of placing),
// and expected particles built from concrete numbers and the sphere's offsets.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <ostream>
#include <vector>

#include "base/numbers.h"
#include "base/random.h"
#include "sim/bursts/sphere.h"
#include "sim/bursts/stars.h"
#include "sim/scene.h"
#include "sim/tables.h"

namespace lv {

inline bool operator==(const Particle& a, const Particle& b) {
  return a.x == b.x && a.y == b.y && a.z == b.z && a.vx == b.vx && a.vy == b.vy && a.vz == b.vz &&
         a.r == b.r && a.g == b.g && a.b == b.b && a.alpha == b.alpha && a.flag == b.flag &&
         a.kind == b.kind && a.life == b.life && a.spinA == b.spinA && a.spinB == b.spinB;
}

inline void PrintTo(const Particle& p, std::ostream* os) {
  *os << "{pos " << p.x << "," << p.y << "," << p.z << " v " << p.vx << "," << p.vy << "," << p.vz
      << " rgb " << p.r << "," << p.g << "," << p.b << " kind " << p.kind << " life " << p.life
      << " flag " << p.flag << "}";
}

namespace test {

struct Offset {
  double dx, dy, dz;
};

inline std::vector<Offset> SphereOffsets(int rings, int m, double speed, double ta, double tb) {
  std::vector<Offset> out;
  BurstSphere(rings, m, speed, ta, tb, [&](double dx, double dy, double dz) {
    out.push_back({dx, dy, dz});
  });
  return out;
}

inline std::vector<Offset> RingOffsets(int rings, int m, double speed, double ta, double tb,
                                       int j) {
  std::vector<Offset> out;
  WalkSphereRing(MakeSphereFrame(rings, ta, tb), j, m, speed, [&](double dx, double dy, double dz) {
    out.push_back({dx, dy, dz});
  });
  return out;
}

// Per-star values that repeat with the star's index, for scripts and for expectations.
// Life draws 0.1, 0.25, 0.5, 0.75: Rnd * 20 + 40 + 450 / 20 gives 64.5, 67.5, 72.5, 77.5,
// stored as 64, 68, 72, 78 (halves to even; 0.1f * 20 computed in double would give 65).
inline const std::vector<float> kLifeDraws = {0.1f, 0.25f, 0.5f, 0.75f};

// Palette rows for the colour draws 0.0833333358 (Rnd * 6 is 0.5 in single precision: row 0,
// but row 1 in double), 0.75 (4.5: row 4), 0.99 (5.94: row 6), 0.2 (1.2: row 1).
inline const std::vector<float> kColourDraws = {0.0833333358f, 0.75f, 0.99f, 0.2f};
inline constexpr Colour kWhiteRow{100, 100, 100};
inline constexpr Colour kRed{100, 50, 50};
inline constexpr Colour kBlue{50, 50, 100};
inline constexpr Colour kYellow{100, 100, 50};
inline constexpr Colour kMagenta{100, 50, 100};
inline constexpr Colour kCyan{50, 100, 100};

// The look of consecutive stars: entry i % size of each list.
struct Look {
  std::vector<Colour> colours;
  std::vector<std::int16_t> kinds;
  std::vector<std::int16_t> lives;
  std::int16_t flag = 0;
};

class BurstTest : public ::testing::Test {
 protected:
  BurstTest() {
    FillKindSize(s);
    FillPalette(s);
  }

  // Appends count draws cycling through values.
  void Script(std::size_t count, const std::vector<float>& values) {
    for (std::size_t i = 0; i < count; ++i) rnd.Append(values[i % values.size()]);
  }
  void Script(std::initializer_list<float> values) {
    for (float v : values) rnd.Append(v);
  }
  // Star by star, one draw from each list in turn.
  void ScriptPerStar(std::size_t stars, const std::vector<std::vector<float>>& lists) {
    for (std::size_t i = 0; i < stars; ++i) {
      for (const auto& l : lists) rnd.Append(l[i % l.size()]);
    }
  }

  std::vector<Particle> Placed(int except = -1) const {
    std::vector<Particle> out;
    for (int i = 0; i < kPoolSize; ++i) {
      if (i != except && s.pool.IsLive(i)) out.push_back(s.pool.Get(i));
    }
    return out;
  }

  static Particle At(const BurstPoint& o, double vx, double vy, double vz, Colour c,
                     std::int16_t kind, std::int16_t life, std::int16_t flag) {
    Particle p{};
    p.x = R16(o.x);
    p.y = R16(o.y);
    p.z = R16(o.z);
    p.vx = R16(vx);
    p.vy = R16(vy);
    p.vz = R16(vz);
    p.r = c.r;
    p.g = c.g;
    p.b = c.b;
    p.kind = kind;
    p.life = life;
    p.flag = flag;
    return p;
  }

  static void AddStars(std::vector<Particle>& want, const BurstPoint& o,
                       const std::vector<Offset>& offsets, const Look& look) {
    for (std::size_t i = 0; i < offsets.size(); ++i) {
      const Offset& d = offsets[i];
      want.push_back(At(o, o.vx + d.dx, o.vy + d.dy, o.vz + d.dz,
                        look.colours[i % look.colours.size()], look.kinds[i % look.kinds.size()],
                        look.lives[i % look.lives.size()], look.flag));
    }
  }

  static void AddFlash(std::vector<Particle>& want, const BurstPoint& o, std::int16_t kind,
                       Colour c) {
    want.push_back(At(o, 0, 0, 0, c, kind, 2, 0));
  }

  // A shell that still climbs a little sideways: every star carries its velocity.
  static constexpr BurstPoint kShell{120, -800, -40, 7, 3, -5};

  ScriptedRandom rnd;
  std::unique_ptr<Scene> owner = std::make_unique<Scene>(rnd);
  Scene& s = *owner;
};

}  // namespace test
}  // namespace lv
