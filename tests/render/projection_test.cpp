// Point projection, tail direction and the motion angle.
#include "render/projection.h"

#include <gtest/gtest.h>

#include <memory>

#include "base/random.h"
#include "sim/tables.h"

namespace lv {
namespace {

// x and y form a motion vector; degrees is the whole number MotionAngle must give for it, negative
// when y is negative.
struct AngleCase {
  double x, y;
  int degrees;
};

void PrintTo(const AngleCase& c, std::ostream* os) { *os << "(" << c.x << ", " << c.y << ")"; }

class MotionAngleTable : public ::testing::TestWithParam<AngleCase> {};

TEST_P(MotionAngleTable, RoundsTheShortPiAngleDown) {
  const AngleCase c = GetParam();
  EXPECT_EQ(MotionAngle(c.x, c.y), c.degrees) << "MotionAngle(" << c.x << ", " << c.y << ")";
}

// A pi slightly too small makes angles slightly too large in size: (0, -1) lands just past -90 and
// rounds down to -91, while (0, 1) stays at 90. By the same rounding (-1, 1) falls just short of
// 135 and gives 134. The zero vector has no direction and must give the same -91 as (0, -1).
INSTANTIATE_TEST_SUITE_P(Cases, MotionAngleTable,
                         ::testing::Values(AngleCase{0, 1, 90}, AngleCase{0, -1, -91},
                                           AngleCase{0, 0, -91}, AngleCase{1, 0, 0},
                                           AngleCase{1, 1, 45}, AngleCase{1, -1, -46},
                                           AngleCase{-1, 1, 134}, AngleCase{-1, 0, 180},
                                           AngleCase{-1, -1, -135}));

class Projection : public ::testing::Test {
 protected:
  // Width and height differ so that half of one (512) cannot pass for half of the other (384). The
  // kind sizes feed k and the sine tables feed the tail checks, so both are filled before a test
  // body runs.
  void SetUp() override {
    s.screenWidth = 1024;
    s.screenHeight = 768;
    FillKindSize(s);
    FillSineTables(s);
  }
  static Particle At(std::int16_t x, std::int16_t y, std::int16_t z, std::int16_t kind = 1) {
    Particle p{};
    p.x = x;
    p.y = y;
    p.z = z;
    p.kind = kind;
    return p;
  }
  static Particle Moving(std::int16_t vx, std::int16_t vy, std::int16_t vz) {
    Particle p = At(0, 0, 1000);
    p.vx = vx;
    p.vy = vy;
    p.vz = vz;
    return p;
  }
  // Declared before scene because members are built in this order and Scene's constructor takes
  // it.
  SeededRandom random{3};
  std::unique_ptr<Scene> scene = std::make_unique<Scene>(random);
  Scene& s = *scene;
};

// The limit is inclusive: with the camera unturned, depth is z + camZ + 50, so z 50 gives exactly
// 100.
TEST_F(Projection, SkipsDepthBelow100AndDrawsDepth100) {
  s.camZ = -0.1;  // z 50 then lies at depth 99.9
  EXPECT_FALSE(ProjectPoint(s, At(0, 0, 50)));
  s.camZ = 0;
  const auto at = ProjectPoint(s, At(0, 0, 50));
  ASSERT_TRUE(at);
  EXPECT_EQ(at->d, 100);
  EXPECT_DOUBLE_EQ(at->k, 1024 * 128 / 100.0);  // kind 1 has size 128
}

TEST_F(Projection, FocusPointLandsAtHalfTheWidthOnBothAxes) {
  const auto at = ProjectPoint(s, At(0, 0, 2000));
  ASSERT_TRUE(at);
  EXPECT_EQ(at->sx, 512);
  EXPECT_EQ(at->sy, 512);  // half the width, not half of the 768-pixel height
}

// The camera offset is added, not subtracted: 200 + 100 = 300 and 400 - 50 = 350. The resulting sy
// is -102.4, above the screen, yet the point is still returned.
TEST_F(Projection, TurnsIntoTheCameraFrameThenDividesByDepth) {
  s.camCos = 0.6;
  s.camSin = 0.8;
  s.camX = 100;
  s.camZ = -50;
  // px 300, pz 350: u = 180 - 280 = -100, d = 240 + 210 + 50 = 500.
  const auto at = ProjectPoint(s, At(200, -300, 400, 8));
  ASSERT_TRUE(at);
  EXPECT_DOUBLE_EQ(at->d, 500);
  EXPECT_DOUBLE_EQ(at->sx, 1024 * -100 / 500.0 + 512);
  EXPECT_DOUBLE_EQ(at->sy, 1024 * -300 / 500.0 + 512);
  EXPECT_DOUBLE_EQ(at->k, 1024 * 1024 / 500.0);  // kind 8 has size 1024
}

struct TailCase {
  const char* what;
  double camCos, camSin;
  std::int16_t vx, vy, vz;
  double stretch;
  // Index into cosTable and sinTable. The expected values equal the MotionAngle result plus 270,
  // modulo 360: -91 gives 179, 0 gives 270 and 90 gives 0.
  int angle;
};

void PrintTo(const TailCase& c, std::ostream* os) { *os << c.what; }

class TailTable : public Projection, public ::testing::WithParamInterface<TailCase> {};

TEST_P(TailTable, StretchAndTableAngle) {
  const TailCase c = GetParam();
  s.camCos = c.camCos;
  s.camSin = c.camSin;
  const TailDirection tail = TailOf(s, Moving(c.vx, c.vy, c.vz));
  EXPECT_DOUBLE_EQ(tail.stretch, c.stretch) << c.what;
  EXPECT_EQ(tail.cA, s.cosTable[c.angle]) << c.what;
  EXPECT_EQ(tail.sA, s.sinTable[c.angle]) << c.what;
}

// The slow row works out as 50 x 20 / 2000 = 0.5, hence the raise to 1. The turned camera keeps e
// at 2000 because vz then counts as sideways motion, not depth.
INSTANTIATE_TEST_SUITE_P(
    Cases, TailTable,
    ::testing::Values(
        TailCase{"at rest: unstretched, one degree off straight down", 1, 0, 0, 0, 0, 1, 179},
        TailCase{"rising: e 2000, L 50 x 400 / 2000", 1, 0, 0, -400, 0, 10, 179},
        TailCase{"moving right: the tail points left", 1, 0, 400, 0, 0, 10, 270},
        TailCase{"slow: L below 1 is raised to 1", 1, 0, 0, 20, 0, 1, 0},
        TailCase{"e = 0: no defined stretch, drawn unstretched", 1, 0, 0, 400, -2000, 1, 0},
        TailCase{"e negative: only squares and signs count", 1, 0, 0, -400, -4000, 10, 179},
        TailCase{"turned camera: lateral part -sin x vz", 0, 1, 0, 0, -400, 10, 270}));

}  // namespace
}  // namespace lv
