// A monitor's part of a larger picture: every BackBuffer call moved by the part's corner, fills
// and copies cut to the monitor, texture calls and states passed on as they are.
#include "render/viewport_device.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/recording_device.h"

namespace lv {
namespace {

// The part at (100, 50) of a picture, 200 x 100 pixels: the monitor's BackBuffer.
constexpr int kX = 100, kY = 50, kWidth = 200, kHeight = 100;

TEST(ViewportDevice, MovesBackBufferCallsByTheCornerAndCutsThemToTheMonitor) {
  const struct {
    const char* what;
    std::function<void(GraphicsDevice&)> call;
    const char* passedOn;
  } cases[] = {
      {"a fill inside",
       [](GraphicsDevice& d) {
         // The part covers x 100 to 300 and y 50 to 150 of the picture. Less the corner (100, 50),
         // this box becomes 10 10 50 40, which fits in 200 x 100 and is not cut.
         d.ColorFill(Surface::kBackBuffer, {110, 60, 150, 90}, 7);
       },
       "fill BackBuffer 10 10 50 40 0x7"},
      {"a fill across the corner, cut",
       [](GraphicsDevice& d) {
         // Moved, the near corner is (-100, -50) and is raised to 0 0; the far corner (50, 40)
         // stays.
         d.ColorFill(Surface::kBackBuffer, {0, 0, 150, 90}, 7);
       },
       "fill BackBuffer 0 0 50 40 0x7"},
      {"a fill across the far edges, cut",
       [](GraphicsDevice& d) {
         // The far corner moves to (800, 850) and is cut to the monitor's size, 200 x 100.
         d.ColorFill(Surface::kBackBuffer, {250, 100, 900, 900}, 7);
       },
       "fill BackBuffer 150 50 200 100 0x7"},
      {"a fill beside the monitor: nothing of it",
       [](GraphicsDevice& d) {
         // Its far corner (100, 50) lands exactly on the part's origin, so both corners end at 0
         // 0. The empty fill is still passed on, not dropped.
         d.ColorFill(Surface::kBackBuffer, {0, 0, 100, 50}, 7);
       },
       "fill BackBuffer 0 0 0 0 0x7"},
      {"a fill of a texture keeps its coordinates",
       [](GraphicsDevice& d) {
         // Were this box moved like a BackBuffer one, it would lie outside the part and come out
         // as 0 0 0 0.
         d.ColorFill(Surface::kTitleTexture, {0, 0, 20, 20}, 7);
       },
       "fill TitleTexture 0 0 20 20 0x7"},
      {"the copy of the whole picture: the monitor's part",
       [](GraphicsDevice& d) {
         // The copy runs from (-100, -50) to (900, 950) once moved, so it is cut on all four
         // sides.
         d.CopyToScreen({0, 0, 1000, 1000});
       },
       "copy 0 0 200 100"},
      {"a circle",
       [](GraphicsDevice& d) { d.DrawFilledCircle(Surface::kBackBuffer, 120, 70, 5, 1); },
       "circle BackBuffer 20 20 r5 0x1"},
      {"text", [](GraphicsDevice& d) { d.DrawText(Surface::kBackBuffer, 300, 50, "a"); },
       "text BackBuffer 200 0 a"},
      {"text on a texture",
       [](GraphicsDevice& d) { d.DrawText(Surface::kGlowTexture, 300, 50, "a"); },
       "text GlowTexture 300 50 a"},
      {"a fade of the whole", [](GraphicsDevice& d) { d.FadeBackBuffer(0x60); }, "fade 0x60"},
  };
  // A fresh device for each case: comparing all its lines with a single one also fails when a call
  // is lost or sent twice.
  for (const auto& c : cases) {
    test::RecordingDevice device;
    ViewportDevice part(device, kX, kY, kWidth, kHeight);
    c.call(part);
    EXPECT_EQ(device.Lines(), std::vector<std::string>{c.passedOn}) << c.what;
  }
}

TEST(ViewportDevice, MovesEveryVertexOfAQuad) {
  test::RecordingDevice device;
  ViewportDevice part(device, kX, kY, kWidth, kHeight);
  // The part's own four corners, so they must land on the corners of the 200 x 100 BackBuffer.
  const Vertex quad[4] = {
      {100, 50, 1, 0, 0}, {300, 50, 1, 1, 0}, {100, 150, 1, 0, 1}, {300, 150, 1, 1, 1}};
  part.DrawQuad(quad);
  const auto quads = device.Quads();
  ASSERT_EQ(quads.size(), 1u);
  const auto& moved = quads[0];
  const float expected[4][2] = {{0, 0}, {200, 0}, {0, 100}, {200, 100}};
  for (int i = 0; i < 4; ++i) {
    // Exact comparison works here because whole numbers this small have no rounding error as
    // floats.
    EXPECT_EQ(moved[i].sx, expected[i][0]) << i;
    EXPECT_EQ(moved[i].sy, expected[i][1]) << i;
    EXPECT_EQ(moved[i].tu, quad[i].tu) << i;  // the texture is the device's own
  }
}

}  // namespace
}  // namespace lv
