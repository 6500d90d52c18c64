// The back-buffer preparation, the texture filter and the two halves of the frame composition.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "base/color.h"
#include "base/random.h"
#include "render/frame_rate.h"
#include "render/renderer.h"
#include "support/recording_device.h"

namespace lv {
namespace {

using test::IsVertex;
using test::Op;
using test::RecordingDevice;
using ::testing::ElementsAre;
using Lines = std::vector<std::string>;

using test::Box;
using test::IsBox;

// Composes frames from a Scene with known values and compares what the RecordingDevice logged,
// either as lines of text in call order or as quads matched to boxes. ComposeFirstHalf draws the
// overlay, title and texts and ends with the copy to the screen; ComposeSecondHalf then fades the
// back buffer and adds the load bar. A test sets the scene's fields before composing, as the
// renderer shares that scene by reference. The log grows until Clear, so tests that compose
// several frames clear it in between. Tables cover the limits of time, width and scale.
class Composition : public ::testing::Test {
 protected:
  // The renderer is a member and so is built before SetUp runs; it has to read these fields when
  // it draws, not when it is constructed.
  void SetUp() override {
    s.screenWidth = 1024;
    s.screenHeight = 768;
    s.camDist = 4000;
    s.liveCount = 1024;
    s.loadRatio = 0.5;
    s.fadeColor = 0x60000000;
  }
  // Returns the quads logged so far, not just those of this call, so it expects a device with no
  // earlier quads.
  std::vector<std::array<Vertex, 4>> FirstHalfQuads() {
    renderer.ComposeFirstHalf();
    return device.Quads();
  }
  // Declaration order matters here: the scene is built from random, and the renderer from the
  // scene and the device, so each must come after what it uses.
  SeededRandom random{9};
  std::unique_ptr<Scene> scene = std::make_unique<Scene>(random);
  Scene& s = *scene;
  RecordingDevice device;
  Renderer renderer{s, device};
};

TEST_F(Composition, SetUpClearsTheBackBufferSetsTheTextAndMagnifiesLinearly) {
  renderer.ClearBackBuffer();
  renderer.PrepareText();
  renderer.StartScene();
  EXPECT_EQ(device.Lines(), (Lines{"fill BackBuffer 0 0 1024 768 0x0",
                                   "text style BackBuffer 0xffc0c0", "magnify linear"}));
}

TEST_F(Composition, FirstHalfOrderWhileTheTitleShows) {
  s.camMode = 5;
  renderer.ComposeFirstHalf();
  // Back to front: eight untextured overlay boxes, then the textured title. The texture is unset
  // again before the text, which starts 20 pixels above the bottom (768 - 20 = 748).
  Lines want = {"no texture", "blend mixing"};
  want.insert(want.end(), 8, "quad");
  want.insert(want.end(), {"texture TitleTexture", "quad", "no texture",
                           "text BackBuffer 0 748 視点移動中", "copy 0 0 1024 768"});
  EXPECT_EQ(device.Lines(), want);
}

TEST_F(Composition, CameraTextOnlyWhileTheCameraMoves) {
  for (int mode : {0, 1, 2, 4, 8, 9}) {
    // Without this the count below would include the texts of the modes before.
    device.Clear();
    s.camMode = static_cast<std::int16_t>(mode);
    renderer.ComposeFirstHalf();
    int texts = 0;
    for (const auto& c : device.calls) texts += c.op == Op::kDrawText;
    EXPECT_EQ(texts, mode != 0 ? 1 : 0) << "CamMode " << mode;
    EXPECT_EQ(device.calls.back().op, Op::kCopyToScreen) << "the copy comes last";
  }
}

// One row of gauge readings and the three boxes that depend on them; the other five boxes are the
// same for every row. The marker starts at 2 + yaw / 4 with the yaw brought into 0 to 359: -90
// becomes 270, so 2 + 67.5 = 69.5. The distance bar ends at 2 + (camDist - 2000) / 40, so 3000
// gives 27. The count bar ends at 1 + liveCount / 4, so 1024 gives 257.
struct OverlayCase {
  const char* what;
  std::int16_t camYaw;
  double camDist;
  int liveCount;
  Box marker, distanceBar, countBar;
};

// GoogleTest finds this by argument-dependent lookup and names the row in its messages; otherwise
// it would print the struct's bytes.
void PrintTo(const OverlayCase& c, std::ostream* os) { *os << c.what; }

// Adds a parameter to the shared fixture. Two TEST_Ps use it, so each row runs once at scale 1 and
// once more against scale 2.
class OverlayTable : public Composition, public ::testing::WithParamInterface<OverlayCase> {};

TEST_P(OverlayTable, DrawsTheEightBoxes) {
  const OverlayCase& c = GetParam();
  s.camYaw = c.camYaw;
  s.camDist = c.camDist;
  s.liveCount = c.liveCount;
  s.elapsed = 33000;  // overlay, no title
  const auto quads = FirstHalfQuads();
  ASSERT_EQ(quads.size(), 8u) << c.what;
  // Two frames come first, then their dark insides, one pixel smaller on each side, then the
  // marker and bar on top. The count gauge has just a background and a bar.
  EXPECT_THAT(quads[0], IsBox({0, 20, 104, 30, 0xC0F08080}));
  EXPECT_THAT(quads[1], IsBox({0, 35, 104, 45, 0xC0F08080}));
  EXPECT_THAT(quads[2], IsBox({1, 21, 103, 29, 0x80000000}));
  EXPECT_THAT(quads[3], IsBox({1, 36, 103, 44, 0x80000000}));
  EXPECT_THAT(quads[4], IsBox(c.marker)) << c.what;
  EXPECT_THAT(quads[5], IsBox(c.distanceBar)) << c.what;
  EXPECT_THAT(quads[6], IsBox({0, 0, 514, 8, 0x80606060}));
  EXPECT_THAT(quads[7], IsBox(c.countBar)) << c.what;
}

// The rows take both ends of each gauge and a point between. The count bar's colour moves with its
// length from blue to red: halfway, red has risen from 0.5 to 0.75 and blue has dropped from 1 to
// 0.75.
INSTANTIATE_TEST_SUITE_P(
    Cases, OverlayTable,
    ::testing::Values(OverlayCase{"yaw -90, nearest camera, empty sky",
                                  -90,
                                  2000,
                                  0,
                                  {69.5f, 22, 79.5f, 28, 0x808080F0},
                                  {2, 37, 2, 43, 0x808080F0},
                                  {1, 1, 1, 7, 0x808080FF}},
                      OverlayCase{"yaw 359, farthest camera, full pool",
                                  359,
                                  6000,
                                  2048,
                                  {91.75f, 22, 101.75f, 28, 0x808080F0},
                                  {2, 37, 102, 43, 0x808080F0},
                                  {1, 1, 513, 7, 0x80FF8080}},
                      OverlayCase{"yaw -359 is 1 degree, half pool",
                                  -359,
                                  3000,
                                  1024,
                                  {2.25f, 22, 12.25f, 28, 0x808080F0},
                                  {2, 37, 27, 43, 0x808080F0},
                                  {1, 1, 257, 7, CreateColorRGBA(0.75f, 0.5f, 0.75f, 0.5f)}}));

// What is expected at one moment of the show. An empty title means neither a title quad nor a
// texture bind.
struct PhaseCase {
  std::int32_t elapsed;
  bool overlay;
  std::optional<Box> title;
  bool loadBar;
};

void PrintTo(const PhaseCase& c, std::ostream* os) { *os << "Elapsed " << c.elapsed; }

class PhaseTable : public Composition, public ::testing::WithParamInterface<PhaseCase> {};

TEST_P(PhaseTable, ElapsedDecidesOverlayTitleAndLoadBar) {
  const PhaseCase& c = GetParam();
  s.elapsed = c.elapsed;
  renderer.ComposeFirstHalf();
  const auto first = device.Quads();
  const std::size_t overlay = c.overlay ? 8 : 0;
  ASSERT_EQ(first.size(), overlay + (c.title ? 1 : 0)) << "Elapsed " << c.elapsed;
  int titleBinds = 0;
  // Unsetting the texture is logged as a different op, so this counts the title's bind alone.
  for (const auto& call : device.calls) titleBinds += call.op == Op::kSetTexture;
  EXPECT_EQ(titleBinds, c.title ? 1 : 0);
  if (c.title) {
    EXPECT_THAT(first.back(), IsBox(*c.title)) << "Elapsed " << c.elapsed;
  }

  // Drops the first half's calls, so that the comparison below sees the second half by itself.
  device.Clear();
  renderer.ComposeSecondHalf();
  // The fade's strength is the top byte of fadeColor: 0x60000000 gives 0x60.
  Lines want = {"fade 0x60"};
  if (c.loadBar) want.push_back("quad");
  EXPECT_EQ(device.Lines(), want) << "the second half only draws";
  if (c.loadBar) {
    // The bar is five pixels high at the bottom edge, and its length is loadRatio times the width:
    // 0.5 * 1024 = 512.
    EXPECT_THAT(device.Quads().back(), IsBox({0, 763, 512, 768, 0x80F0C0C0}));
  }
}

// The title at rest is 256 x 128 in the top right corner of the 1024 pixel wide screen.
constexpr Box kFullTitle = {768, 0, 1024, 128, 0x80FFFFFF};

// The rows sit on both sides of each change, at 30000, 32000 and 35000. While the title collapses,
// k = 32000 - elapsed, the left edge is 768 * k / 2000 and the bottom 128 * k / 2000; the right
// edge stays at 1024. So 31000 gives 384 and 64, and 31999 gives 0.384 and 0.064: the box widens
// as it flattens.
INSTANTIATE_TEST_SUITE_P(
    Cases, PhaseTable,
    ::testing::Values(PhaseCase{0, true, kFullTitle, true},
                      PhaseCase{29999, true, kFullTitle, true},
                      PhaseCase{30000, true, kFullTitle, true},  // k = 2000: still the full box
                      PhaseCase{31000, true, Box{384, 0, 1024, 64, 0x80FFFFFF}, true},
                      PhaseCase{31999, true, Box{0.384f, 0, 1024, 0.064f, 0x80FFFFFF}, true},
                      PhaseCase{32000, true, std::nullopt, true},
                      PhaseCase{34999, true, std::nullopt, true},
                      PhaseCase{35000, false, std::nullopt, false}));

// A host's preview is narrower than the width the renderer is given (in pixels of an
// ordinary-density screen): the show and its camera text only. At that width and above, the
// frame is as "/S" draws it.
struct WidthCase {
  std::int16_t width;
  // The limit of 800 applies to the width divided by this scale: 1599 at scale 2 is 799.5 and too
  // narrow, 1600 is exactly enough.
  int overlayScale;
  bool overlay;
};

void PrintTo(const WidthCase& c, std::ostream* os) {
  *os << "ScreenWidth " << c.width << " at scale " << c.overlayScale;
}

// Builds its own renderer instead of using the Composition fixture, because scale and options are
// constructor arguments and the scale differs by row.
class OverlayMinWidth : public ::testing::TestWithParam<WidthCase> {};

TEST_P(OverlayMinWidth, LeavesOutGaugesTitleAndLoadBarBelowIt) {
  SeededRandom random{9};
  auto scene = std::make_unique<Scene>(random);
  scene->screenWidth = GetParam().width;
  scene->screenHeight = 317;
  // A moving camera and an early moment make everything due, so whatever is absent is absent
  // because of the width.
  scene->camMode = 1;
  scene->elapsed = 5000;
  scene->loadRatio = 0.5;
  RecordingDevice device;
  Renderer renderer(*scene, device, GetParam().overlayScale, RenderOptions{.overlayMinWidth = 800});
  renderer.ComposeFirstHalf();
  renderer.ComposeSecondHalf();
  // Eight boxes, the title and the load bar.
  EXPECT_EQ(device.Quads().size(), GetParam().overlay ? 10u : 0u);
  int titles = 0, texts = 0, fades = 0;
  for (const auto& c : device.calls) {
    titles += c.op == Op::kSetTexture;
    texts += c.op == Op::kDrawText;
    fades += c.op == Op::kFadeBackBuffer;
  }
  EXPECT_EQ(titles, GetParam().overlay ? 1 : 0);
  EXPECT_EQ(texts, 1) << "the camera text stays";
  EXPECT_EQ(fades, 1) << "the fade always";
}

INSTANTIATE_TEST_SUITE_P(Cases, OverlayMinWidth,
                         ::testing::Values(WidthCase{320, 1, false}, WidthCase{565, 1, false},
                                           WidthCase{799, 1, false}, WidthCase{800, 1, true},
                                           WidthCase{1920, 1, true}, WidthCase{1599, 2, false},
                                           WidthCase{1600, 2, true}));

TEST_F(Composition, FrameRateOnlyWhenAskedAboveTheCameraText) {
  s.elapsed = 40000;  // no overlay: the text is all there is
  Renderer withRate(s, device, 1, RenderOptions{.showFrameRate = true});
  // 35 frames make 34 gaps of 30 ms, 1020 ms in total, and 34 / 1.02 = 33.3. At 40990 only 990 ms
  // have passed, so the rate first appears in the last frame, the one whose calls survive the
  // Clear.
  for (std::int32_t t = 40000; t <= 41020; t += 30) {
    s.elapsed = t;
    device.Clear();
    withRate.ComposeFirstHalf();
  }
  // The rate's line is at 768 - 40 = 728, one 20 pixel row above the place of the camera text, and
  // keeps that row even when there is no camera text.
  const Lines want = {"no texture", "blend mixing", "text BackBuffer 0 728 33.3 fps",
                      "copy 0 0 1024 768"};
  EXPECT_EQ(device.Lines(), want);
  device.Clear();
  // The fixture's own renderer draws the same scene without the option.
  renderer.ComposeFirstHalf();
  for (const auto& c : device.calls) EXPECT_NE(c.op, Op::kDrawText) << "no rate unless asked";
}

struct RateCase {
  const char* what;
  std::vector<std::int32_t> elapsed;  // of each frame
  std::string text;
};

void PrintTo(const RateCase& c, std::ostream* os) { *os << c.what; }

class FrameRateOf : public ::testing::TestWithParam<RateCase> {};

TEST_P(FrameRateOf, CountsTheFramesOfEachWholeSecond) {
  FrameRate rate;
  // The text is read once after the last frame, so a row checks the final reading and not those in
  // between.
  for (const std::int32_t t : GetParam().elapsed) rate.Count(t);
  EXPECT_EQ(rate.Text(), GetParam().text) << GetParam().what;
}

// Times from `from` up to and including `to` where the steps land on it: Every(30, 0, 990) gives
// 34 times, or 33 gaps. The step must be above zero, or the loop would not end.
std::vector<std::int32_t> Every(std::int32_t step, std::int32_t from, std::int32_t to) {
  std::vector<std::int32_t> times;
  for (std::int32_t t = from; t <= to; t += step) times.push_back(t);
  return times;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FrameRateOf,
    ::testing::Values(RateCase{"nothing before a whole second", Every(30, 0, 990), ""},
                      RateCase{"34 gaps of 30 ms", Every(30, 0, 1020), "33.3 fps"},
                      RateCase{
                          "the first frame only starts the clock", {500, 1000, 1500}, "2.0 fps"},
                      RateCase{"10 fps, then the latest whole second",
                               [] {
                                 // Ten gaps complete the first second at 1000. The next one counts
                                 // from there: 50 gaps of 20 ms reach 2000, giving 50.0. The frame
                                 // at 2020 belongs to an unfinished second and leaves the reading
                                 // alone.
                                 auto times = Every(100, 0, 1000);
                                 for (std::int32_t x = 1020; x <= 2020; x += 20) times.push_back(x);
                                 return times;
                               }(),
                               "50.0 fps"},
                      RateCase{"a slow frame", {0, 2500}, "0.4 fps"}));

// A high-density screen (device-pixel ratio 2) of the same physical size as the 1024 x 768
// one above: the overlay twice as large, at the same physical place.
class ScaledComposition : public Composition {
 protected:
  // The base sets the other fields as well as the size, so it has to run first or it would undo
  // the larger screen.
  void SetUp() override {
    Composition::SetUp();
    s.screenWidth = 2048;
    s.screenHeight = 1536;
  }
  // A separate device keeps these calls apart from those of the inherited renderer.
  RecordingDevice scaledDevice;
  Renderer scaled{s, scaledDevice, 2};
};

// The screen stays 1024 x 768 for both renderers. Doubling each coordinate still holds because
// these eight boxes are measured from the top left; the title hangs from the right edge, so the
// time is chosen to leave it out.
TEST_P(OverlayTable, AtScaleTwoEveryBoxIsTwiceAsLargeFromTheSameCorner) {
  const OverlayCase& c = GetParam();
  s.camYaw = c.camYaw;
  s.camDist = c.camDist;
  s.liveCount = c.liveCount;
  s.elapsed = 33000;
  const auto ordinary = FirstHalfQuads();
  RecordingDevice dense;
  Renderer(s, dense, 2).ComposeFirstHalf();
  const auto quads = dense.Quads();
  ASSERT_EQ(quads.size(), ordinary.size()) << c.what;
  for (std::size_t q = 0; q < quads.size(); ++q) {
    for (std::size_t v = 0; v < 4; ++v) {
      const Vertex& o = ordinary[q][v];
      EXPECT_THAT(quads[q][v], IsVertex(2 * o.sx, 2 * o.sy, o.colour, o.tu, o.tv))
          << c.what << ", box " << q + 1 << ", corner " << v;
    }
  }
}

// The expected boxes are the scale 1 values doubled: at yaw -90 the marker's 69.5 to 79.5 becomes
// 139 to 159, and a full count bar ends at 2 * 513 = 1026.
TEST_F(ScaledComposition, TheGaugesKeepTheirPhysicalSize) {
  s.camYaw = -90;
  s.camDist = 2000;
  s.liveCount = 2048;
  s.elapsed = 33000;
  scaled.ComposeFirstHalf();
  const auto quads = scaledDevice.Quads();
  ASSERT_EQ(quads.size(), 8u);
  EXPECT_THAT(quads[0], IsBox({0, 40, 208, 60, 0xC0F08080}));
  EXPECT_THAT(quads[4], IsBox({139, 44, 159, 56, 0x808080F0}));
  EXPECT_THAT(quads[6], IsBox({0, 0, 1028, 16, 0x80606060}));
  EXPECT_THAT(quads[7], IsBox({2, 2, 1026, 14, 0x80FF8080}));
}

// At 31000 the title is halfway through its collapse, so the left edge goes from 1536 to 768 and
// the bottom from 256 to 128. The title is the ninth quad, after the eight boxes.
TEST_F(ScaledComposition, TheTitleSitsAtTheTopRightAtTwiceItsSizeAndCollapsesAsUsual) {
  const struct {
    std::int32_t elapsed;
    Box title;
  } cases[] = {{0, {1536, 0, 2048, 256, 0x80FFFFFF}}, {31000, {768, 0, 2048, 128, 0x80FFFFFF}}};
  for (const auto& c : cases) {
    scaledDevice.Clear();
    s.elapsed = c.elapsed;
    scaled.ComposeFirstHalf();
    const auto quads = scaledDevice.Quads();
    ASSERT_EQ(quads.size(), 9u) << "Elapsed " << c.elapsed;
    EXPECT_THAT(quads.back(), IsBox(c.title)) << "Elapsed " << c.elapsed;
  }
}

// Distances from the bottom double: the text goes to 1536 - 2 * 20 = 1496 and the bar starts at
// 1536 - 2 * 5 = 1526. The bar's length still follows the screen width, 0.5 * 2048 = 1024, and is
// not doubled again.
TEST_F(ScaledComposition, TextAndLoadBarKeepTheirPhysicalSizeAndDistanceFromTheBottom) {
  s.camMode = 1;
  scaled.PrepareText();
  scaled.ComposeFirstHalf();
  scaled.ComposeSecondHalf();
  const Lines lines = scaledDevice.Lines();
  EXPECT_EQ(lines.front(), "text style BackBuffer 0xffc0c0 x2");
  EXPECT_NE(std::find(lines.begin(), lines.end(), "text BackBuffer 0 1496 視点移動中"),
            lines.end());
  EXPECT_THAT(scaledDevice.Quads().back(), IsBox({0, 1526, 1024, 1536, 0x80F0C0C0}));
}

TEST_F(ScaledComposition, AChangeOfScaleAfterSetUpSendsTheTextStyleAgainOnlyWhenItChanges) {
  // The renderer was constructed with scale 2, so this is no change and must send nothing.
  scaled.SetOverlayScale(2);
  EXPECT_TRUE(scaledDevice.calls.empty());
  scaled.SetOverlayScale(3);
  EXPECT_EQ(scaledDevice.Lines(), Lines{"text style BackBuffer 0xffc0c0 x3"});
}

// Halves go up, so 1.5 gives 2 while 1.25 gives 1, and results outside 1 to 8 are clamped. The
// last two rows need care: converting 1e300 or NaN straight to int is undefined in C++, so the
// range has to be settled before the conversion. NaN also fails every ordered comparison, and is
// expected to give 1.
TEST(OverlayScale, IsTheDevicePixelRatioRoundedToAWholeNumberFromOneToEight) {
  const struct {
    double ratio;
    int scale;
  } cases[] = {{1, 1},
               {1.25, 1},
               {1.5, 2},
               {1.75, 2},
               {2, 2},
               {3, 3},
               {0.5, 1},
               {0, 1},
               {-2, 1},
               {7.4, 7},
               {100, 8},
               {1e300, 8},
               {std::numeric_limits<double>::quiet_NaN(), 1}};
  for (const auto& c : cases) EXPECT_EQ(OverlayScale(c.ratio), c.scale) << "ratio " << c.ratio;
}

}  // namespace
}  // namespace lv
