// DrawScreenBox's vertices, PixelRect's rounding and the glow sprite.
#include "render/boxes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "base/random.h"
#include "render/renderer.h"
#include "support/recording_device.h"

namespace lv {
namespace {

using test::IsVertex;
using test::RecordingDevice;
using ::testing::ElementsAre;
using Lines = std::vector<std::string>;

// Calls the drawing code on a RecordingDevice, which logs calls rather than painting, and compares
// the log with exact values. A box's corners are expected in the order top left, top right, bottom
// left, bottom right. The glow sprite is checked through the text of its calls and their recorded
// radii, while the rounding needs no device.
TEST(DrawScreenBox, WritesTheCornersClockwiseWithTheWholeTexture) {
  RecordingDevice device;
  QuadVertices quad{};
  DrawScreenBox(device, quad, 1.25, 2, 10, 20.5, 0x80112233);
  ASSERT_EQ(device.Quads().size(), 1u);
  EXPECT_THAT(
      device.Quads()[0],
      ElementsAre(IsVertex(1.25f, 2, 0x80112233, 0, 0), IsVertex(10, 2, 0x80112233, 1, 0),
                  IsVertex(1.25f, 20.5f, 0x80112233, 0, 1), IsVertex(10, 20.5f, 0x80112233, 1, 1)));
}

TEST(PixelRect, RoundsEachSideToNearestHalvesToEven) {
  struct Case {
    double l, t, r, b;
    Rect want;
  };
  // The halves show the rule: 2.5 gives 2 but 3.5 gives 4, and -2.5 gives -2, where rounding away
  // from zero would give 3 and -3. In the second row the right side is less than the left, so the
  // sides must not be swapped.
  const Case cases[] = {
      {0, 0, 128, 128, {0, 0, 128, 128}},
      {2.5, 3.5, -2.5, 1023.49, {2, 4, -2, 1023}},
      {0.5, 1.5, 767.6, -3.5, {0, 2, 768, -4}},
  };
  for (const Case& c : cases) {
    const Rect r = PixelRect(c.l, c.t, c.r, c.b);
    EXPECT_EQ(r.left, c.want.left) << c.l;
    EXPECT_EQ(r.top, c.want.top) << c.t;
    EXPECT_EQ(r.right, c.want.right) << c.r;
    EXPECT_EQ(r.bottom, c.want.bottom) << c.b;
  }
}

TEST(GlowSprite, BlackensTheTextureThenPaints65ShrinkingGreyDiscs) {
  SeededRandom random{1};
  auto scene = std::make_unique<Scene>(random);
  RecordingDevice device;
  Renderer renderer(*scene, device);
  renderer.DrawGlowSprite();
  const Lines lines = device.Lines();
  ASSERT_EQ(lines.size(), 66u);
  EXPECT_EQ(lines[0], "fill GlowTexture 0 0 128 128 0x0");
  EXPECT_EQ(lines[1], "circle GlowTexture 64 64 r64 0x0");        // i = 0: black, the full disc
  EXPECT_EQ(lines[17], "circle GlowTexture 64 64 r48 0x404040");  // i = 16: a quarter grey
  EXPECT_EQ(lines[33], "circle GlowTexture 64 64 r32 0x808080");  // i = 32: half grey
  EXPECT_EQ(lines[65], "circle GlowTexture 64 64 r0 0xffffff");   // i = 64: the white centre
  // calls[0] is the fill, so disc i is at 1 + i. The largest comes first, since a bigger disc
  // painted later would cover the brighter ones.
  for (int i = 0; i <= 64; ++i) EXPECT_EQ(device.calls[1 + i].radius, 64 - i);
}

}  // namespace
}  // namespace lv
