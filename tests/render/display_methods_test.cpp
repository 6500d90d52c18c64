// The four display methods as Main reaches them (DrawParticles by drawMethod): the mode and
// texture they set, which slots they draw, and the vertices of each diamond.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "base/random.h"
#include "render/renderer.h"
#include "sim/tables.h"
#include "support/recording_device.h"

namespace lv {
namespace {

using test::IsVertex;
using test::Op;
using test::RecordingDevice;
using ::testing::ElementsAre;
using Lines = std::vector<std::string>;

enum Method : std::int16_t { kEasy = 0, kSpeedy = 1, kNormal = 2, kOld = 3 };

// A 1000-pixel-wide screen and the camera at its start (yaw 0): a kind 8 particle (size
// 1024) at z 974 lies at depth 1024, lands at (500, 500) and has k = 1000, so s = 200.
class DisplayMethods : public ::testing::Test {
 protected:
  void SetUp() override {
    s.screenWidth = 1000;
    s.screenHeight = 750;
    s.useTexture = 1;
    FillKindSize(s);
    FillSineTables(s);
  }
  Particle& Place(int slot, std::int16_t vx = 0, std::int16_t vy = 0) {
    Particle p{};
    p.z = 974;
    p.kind = 8;
    p.vx = vx;
    p.vy = vy;
    p.r = 100;
    p.g = 50;
    p.b = 25;
    p.alpha = 80;
    s.pool.At(slot) = p;
    s.pool.slotUsed[slot] = kSlotLive;
    return s.pool.At(slot);
  }
  void Draw(std::int16_t method) {
    s.drawMethod = method;
    renderer.DrawParticles();
  }
  SeededRandom random{5};
  std::unique_ptr<Scene> scene = std::make_unique<Scene>(random);
  Scene& s = *scene;
  RecordingDevice device;
  Renderer renderer{s, device};
};

constexpr std::uint32_t kColour = 0xCCFF8040;  // r 100, g 50, b 25, alpha 80 percent

TEST_F(DisplayMethods, BindTheGlowOnlyWhenUseTextureIsExactlyOne) {
  for (std::int16_t method : {kEasy, kSpeedy, kNormal, kOld}) {
    for (int use : {0, 1, 2}) {
      device.Clear();
      s.useTexture = static_cast<std::int16_t>(use);
      Draw(method);  // empty pool: only the states
      Lines want = {"blend additive"};
      if (use == 1) want.push_back("texture GlowTexture");
      EXPECT_EQ(device.Lines(), want) << "method " << method << ", UseTexture " << use;
    }
  }
}

TEST_F(DisplayMethods, OtherMethodNumbersDrawNothing) {
  Place(0);
  for (int method : {-1, 4}) {
    Draw(static_cast<std::int16_t>(method));
    EXPECT_TRUE(device.calls.empty()) << method;
  }
}

TEST_F(DisplayMethods, DrawOnlyLiveSlotsInSlotOrder) {
  Place(9).r = 0;
  Place(3);
  Place(5);
  s.pool.slotUsed[5] = 1;  // not exactly -1: not live
  Place(7).z = 49;         // depth 99: behind the near limit
  Draw(kEasy);
  EXPECT_EQ(device.Lines(), (Lines{"blend additive", "texture GlowTexture", "quad", "quad"}));
  const auto quads = device.Quads();
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_EQ(quads[0][0].colour, kColour);      // slot 3
  EXPECT_EQ(quads[1][0].colour, 0xCC008040u);  // slot 9, red 0
  EXPECT_EQ(s.pool.slotUsed[7], kSlotLive);    // skipped, not freed
}

struct Corner {
  float x, y;
};
using Diamond = std::array<Corner, 4>;  // rear, side, other side, front

// Corners of the diamonds around (500, 500). At rest the direction is table index 179,
// cos -0.99985, sin 0.01745; moving right it is index 270, (cos, sin) = (0, -1).
const Diamond kRestQ400 = {{{506.98096f, 899.93908f},
                            {100.06092f, 506.98096f},
                            {899.93908f, 493.01904f},
                            {493.01904f, 100.06092f}}};
const Diamond kRestQ200 = {{{503.49048f, 699.96954f},
                            {300.03046f, 503.49048f},
                            {699.96954f, 496.50952f},
                            {496.50952f, 300.03046f}}};
const Diamond kRisingQ400L10 = {{{569.80963f, 4499.39078f},
                                 {100.06092f, 506.98096f},
                                 {899.93908f, 493.01904f},
                                 {493.01904f, 100.06092f}}};
const Diamond kRightQ400L10 = {{{-3500, 500}, {500, 100}, {500, 900}, {900, 500}}};
const Diamond kRightQ400 = {{{100, 500}, {500, 100}, {500, 900}, {900, 500}}};
const Diamond kRightQ200L10 = {{{-1500, 500}, {500, 300}, {500, 700}, {700, 500}}};
const Diamond kRightQ200 = {{{300, 500}, {500, 300}, {500, 700}, {700, 500}}};
// EasyDraw: half-diagonal k / 2.5 = 400, top, right, left, bottom whatever the motion.
const Diamond kEasy400 = {{{500, 100}, {900, 500}, {100, 500}, {500, 900}}};

struct DiamondCase {
  const char* what;
  std::int16_t method, vx, vy;
  std::vector<Diamond> diamonds;
};

void PrintTo(const DiamondCase& c, std::ostream* os) { *os << c.what; }

class DiamondTable : public DisplayMethods, public ::testing::WithParamInterface<DiamondCase> {};

TEST_P(DiamondTable, SendsTheseCorners) {
  const DiamondCase& c = GetParam();
  Place(0, c.vx, c.vy);
  Draw(c.method);
  const auto quads = device.Quads();
  ASSERT_EQ(quads.size(), c.diamonds.size()) << c.what;
  for (std::size_t i = 0; i < quads.size(); ++i) {
    const Diamond& d = c.diamonds[i];
    EXPECT_THAT(quads[i], ElementsAre(IsVertex(d[0].x, d[0].y, kColour, 0, 1),
                                      IsVertex(d[1].x, d[1].y, kColour, 0, 0),
                                      IsVertex(d[2].x, d[2].y, kColour, 1, 1),
                                      IsVertex(d[3].x, d[3].y, kColour, 1, 0)))
        << c.what << ", diamond " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DiamondTable,
    ::testing::Values(
        DiamondCase{"Easy at rest", kEasy, 0, 0, {kEasy400}},
        DiamondCase{"Easy ignores motion", kEasy, 400, 0, {kEasy400}},
        DiamondCase{"Speedy at rest: plain, one degree off", kSpeedy, 0, 0, {kRestQ400}},
        DiamondCase{"Speedy rising: rear 10 q below", kSpeedy, 0, -400, {kRisingQ400L10}},
        DiamondCase{"Speedy moving right: streak to the left", kSpeedy, 400, 0, {kRightQ400L10}},
        DiamondCase{"Normal at rest: core s, glow 2s", kNormal, 0, 0, {kRestQ200, kRestQ400}},
        DiamondCase{"Normal moving: plain core, streak 10 x 2s",
                    kNormal,
                    400,
                    0,
                    {kRightQ200, kRightQ400L10}},
        DiamondCase{"Old at rest: as Normal", kOld, 0, 0, {kRestQ200, kRestQ400}},
        DiamondCase{"Old moving: streak 10 x s, plain glow 2s",
                    kOld,
                    400,
                    0,
                    {kRightQ200L10, kRightQ400}}));

}  // namespace
}  // namespace lv
