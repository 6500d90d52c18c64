// Real pixels from the OpenGL device: an off-screen device under Xvfb and Mesa, its
// BackBuffer read back after each case. Quads are built here the way the screen boxes build
// them (corners 0 (x1, y1), 1 (x2, y1), 2 (x1, y2), 3 (x2, y2)).
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QImage>
#include <QScreen>
#include <QThread>
#include <QWindow>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "base/color.h"
#include "base/errors.h"
#include "gl/settled_tiles.h"
#include "gui_app.h"
#include "x11/qt_gl_context.h"
#include "x11/qt_glyph_source.h"
#include "x11/qt_image.h"

namespace lv {
namespace {

constexpr int kSide = 64;

void Box(GraphicsDevice& d, float x1, float y1, float x2, float y2, std::uint32_t argb,
         float u0 = 0, float v0 = 0, float u1 = 1, float v1 = 1) {
  const Vertex quad[4] = {{x1, y1, argb, u0, v0},
                          {x2, y1, argb, u1, v0},
                          {x1, y2, argb, u0, v1},
                          {x2, y2, argb, u1, v1}};
  d.DrawQuad(quad);
}

template <class Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& c) {
  return c.param.name;
}

Rect Whole(int w = kSide, int h = kSide) { return Rect{0, 0, w, h}; }

// Each channel within tol of the expected 0xRRGGBB.
::testing::AssertionResult Near(const QImage& image, int x, int y, std::uint32_t rgb, int tol = 1) {
  const QRgb p = image.pixel(x, y);
  const int want[3] = {static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                       static_cast<int>(rgb & 0xFF)};
  const int got[3] = {qRed(p), qGreen(p), qBlue(p)};
  for (int c = 0; c < 3; ++c) {
    if (std::abs(got[c] - want[c]) > tol) {
      char text[80];
      std::snprintf(text, sizeof text, "pixel (%d, %d) is %06X, expected %06X", x, y,
                    static_cast<unsigned>(p & 0xFFFFFF), static_cast<unsigned>(rgb));
      return ::testing::AssertionFailure() << text;
    }
  }
  return ::testing::AssertionSuccess();
}

int CountNot(const QImage& image, std::uint32_t rgb) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if ((image.pixel(x, y) & 0xFFFFFF) != rgb) ++n;
  return n;
}

class DeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::GuiApp();
    device = CreateOffscreenDevice(kSide, kSide);
  }
  QImage Back() { return ToQImage(device->ReadBack(Surface::kBackBuffer)); }
  void Fill(std::uint32_t rgb) { device->ColorFill(Surface::kBackBuffer, Whole(), rgb); }

  std::unique_ptr<GlDevice> device;
};

// ---- Blending -------------------------------------------------------------------------

struct BlendCase {
  const char* name;
  bool additive;
  std::uint32_t background;
  std::vector<std::uint32_t> quads;  // drawn in order over the same box
  std::uint32_t expected;
  friend void PrintTo(const BlendCase& c, std::ostream* os) { *os << c.name; }
};

class BlendTest : public DeviceTest, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(BlendTest, BoxOverBackgroundGivesExpectedPixelAndLeavesTheRest) {
  const BlendCase& c = GetParam();
  Fill(c.background);
  if (c.additive) {
    device->SetBlendMode(BlendMode::kAdditive);
  } else {
    device->SetBlendMode(BlendMode::kMixing);
  }
  for (std::uint32_t colour : c.quads) Box(*device, 16, 16, 48, 48, colour);
  const QImage image = Back();
  EXPECT_TRUE(Near(image, 16, 16, c.expected));
  EXPECT_TRUE(Near(image, 47, 47, c.expected));
  EXPECT_TRUE(Near(image, 15, 16, c.background, 0));
  EXPECT_TRUE(Near(image, 48, 47, c.background, 0));
}

INSTANTIATE_TEST_SUITE_P(
    Device, BlendTest,
    ::testing::Values(
        // 0.6 is 153/255; two of them add to 1.2 and saturate.
        BlendCase{"AddOneGrey", true, 0x000000, {0xFF999999}, 0x999999},
        BlendCase{"AddTwoGreysSaturate", true, 0x000000, {0xFF999999, 0xFF999999}, 0xFFFFFF},
        BlendCase{"AddSaturatesPerChannel", true, 0x80C020, {0xFF80C020}, 0xFFFF40},
        BlendCase{"AddBlackAddsNothing", true, 0x405060, {0xFF000000}, 0x405060},
        BlendCase{"AddAlphaZeroAddsNothing", true, 0x405060, {0x00FFFFFF}, 0x405060},
        BlendCase{"AddHalfAlphaAddsHalf", true, 0x404040, {0x80FFFFFF}, 0xC0C0C0},
        BlendCase{"MixAlphaZeroKeeps", false, 0x2080C0, {0x00FFFFFF}, 0x2080C0},
        // 0x80 is alpha 0.502: 32 + 223 * 0.502, 128 + 127 * 0.502, 192 + 63 * 0.502.
        BlendCase{"MixHalfAlpha", false, 0x2080C0, {0x80FFFFFF}, 0x90C0E0},
        BlendCase{"MixAlphaOneReplaces", false, 0x2080C0, {0xFF336699}, 0x336699},
        // The trail fade of the default setting: black at alpha 6/16 (byte 96) keeps 0.624.
        BlendCase{"MixFadeBox", false, 0x8040C0, {0x60000000}, 0x502878},
        // Order matters in mixing: red, then half green, then half blue.
        BlendCase{
            "MixInDrawOrder", false, 0x000000, {0xFFFF0000, 0x8000FF00, 0x800000FF}, 0x404080}),
    CaseName<BlendCase>);

// ---- Culling and the texture's turn ------------------------------------------------------

struct CullCase {
  const char* name;
  float x1, y1, x2, y2;
  bool drawn;
  friend void PrintTo(const CullCase& c, std::ostream* os) { *os << c.name; }
};

class CullTest : public DeviceTest, public ::testing::WithParamInterface<CullCase> {};

TEST_P(CullTest, OnlyClockwiseBoxesAreDrawn) {
  const CullCase& c = GetParam();
  Fill(0x000000);
  Box(*device, c.x1, c.y1, c.x2, c.y2, 0xFFFFFFFF);
  const QImage image = Back();
  EXPECT_EQ(CountNot(image, 0x000000), c.drawn ? 32 * 32 : 0);
}

INSTANTIATE_TEST_SUITE_P(Device, CullTest,
                         ::testing::Values(CullCase{"Normal", 16, 16, 48, 48, true},
                                           CullCase{"SwappedX", 48, 16, 16, 48, false},
                                           CullCase{"SwappedY", 16, 48, 48, 16, false},
                                           CullCase{"SwappedBoth", 48, 48, 16, 16, true},
                                           CullCase{"ZeroWidth", 30, 16, 30, 48, false},
                                           CullCase{"ZeroHeight", 16, 30, 48, 30, false}),
                         CaseName<CullCase>);

// TitleTexture in four quadrants: red top left, green top right, blue bottom left, white
// bottom right.
void LoadQuadrants(GlDevice& d) {
  QImage picture(256, 256, QImage::Format_RGB32);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x)
      picture.setPixel(x, y,
                       y < 128 ? (x < 128 ? 0xFF0000 : 0x00FF00) : (x < 128 ? 0x0000FF : 0xFFFFFF));
  d.LoadImage(Surface::kTitleTexture, FromQImage(picture));
}

TEST_F(DeviceTest, BoxSwappedInBothAxesShowsTheTextureTurnedHalfATurn) {
  LoadQuadrants(*device);
  device->SetTexture(Surface::kTitleTexture);
  Fill(0x000000);
  Box(*device, 0, 0, 32, 32, 0xFFFFFFFF);
  Box(*device, 64, 64, 32, 32, 0xFFFFFFFF);
  const QImage image = Back();
  struct Probe {
    int x, y;
    std::uint32_t rgb;
  };
  for (Probe p : {Probe{4, 4, 0xFF0000}, Probe{28, 4, 0x00FF00}, Probe{4, 28, 0x0000FF},
                  Probe{28, 28, 0xFFFFFF},
                  // the turned copy
                  Probe{36, 36, 0xFFFFFF}, Probe{60, 36, 0x0000FF}, Probe{36, 60, 0x00FF00},
                  Probe{60, 60, 0xFF0000}})
    EXPECT_TRUE(Near(image, p.x, p.y, p.rgb, 0));
}

// ---- Texture and filter ----------------------------------------------------------------

TEST_F(DeviceTest, TexturedBoxIsTextureColourTimesVertexColour) {
  device->ColorFill(Surface::kTitleTexture, Whole(256, 256), 0xC86432);  // 200, 100, 50
  device->SetTexture(Surface::kTitleTexture);
  Fill(0x000000);
  Box(*device, 0, 0, 32, 64, 0xFF80FF40);  // 128/255, 1, 64/255
  // Mixed at vertex alpha 0.5: the texture's alpha reads 1, so the vertex alpha rules.
  device->SetBlendMode(BlendMode::kMixing);
  Box(*device, 32, 0, 64, 64, 0x80FFFFFF);
  const QImage image = Back();
  EXPECT_TRUE(Near(image, 10, 10, 0x64640D));  // 100.4, 100, 12.5
  EXPECT_TRUE(Near(image, 40, 10, 0x643219));  // 100.4, 50.2, 25.1
}

struct FilterCase {
  const char* name;
  std::optional<TextureFilter> set;  // none: as a new device has it
  bool linear;
  friend void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.name; }
};

class MagnificationTest : public DeviceTest, public ::testing::WithParamInterface<FilterCase> {};

// Texels 63 (black) and 64 (white) of GlowTexture stretched over 32 pixels.
TEST_P(MagnificationTest, LinearFilterBlendsNeighbouringTexelsPointDoesNot) {
  device->ColorFill(Surface::kGlowTexture, Rect{0, 0, 64, 128}, 0x000000);
  device->ColorFill(Surface::kGlowTexture, Rect{64, 0, 128, 128}, 0xFFFFFF);
  if (GetParam().set) device->SetMagnificationFilter(*GetParam().set);
  device->SetTexture(Surface::kGlowTexture);
  Fill(0x000000);
  Box(*device, 0, 0, 32, 8, 0xFFFFFFFF, 63.5f / 128, 0.5f / 128, 64.5f / 128, 1.5f / 128);
  const QImage image = Back();
  int between = 0;
  for (int x = 0; x < 32; ++x) {
    const int level = qRed(image.pixel(x, 4));
    if (level > 8 && level < 247) ++between;
    if (x > 0) {
      EXPECT_GE(level, qRed(image.pixel(x - 1, 4))) << "at x " << x;
    }
  }
  if (GetParam().linear) {
    EXPECT_GE(between, 28);
    EXPECT_NEAR(qRed(image.pixel(16, 4)), 131, 6);  // 16.5 / 32 of the way
  } else {
    EXPECT_EQ(between, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Device, MagnificationTest,
                         ::testing::Values(FilterCase{"Linear", TextureFilter::kLinear, true},
                                           FilterCase{"Nearest", TextureFilter::kNearest, false},
                                           FilterCase{"NewDevice", std::nullopt, false}),
                         CaseName<FilterCase>);

// ---- Clears, circles, text -----------------------------------------------------------------

struct FillCase {
  const char* name;
  Rect rect;
  int pixels;
  int insideX, insideY;
  friend void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }
};

class ColorFillTest : public DeviceTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(ColorFillTest, FillsExactlyTheRectangleRightAndBottomExclusive) {
  const FillCase& c = GetParam();
  Fill(0x000000);
  device->ColorFill(Surface::kBackBuffer, c.rect, 0xFF8000);
  const QImage image = Back();
  EXPECT_EQ(CountNot(image, 0x000000), c.pixels);
  if (c.pixels > 0) {
    EXPECT_TRUE(Near(image, c.insideX, c.insideY, 0xFF8000, 0));
  }
}

INSTANTIATE_TEST_SUITE_P(Device, ColorFillTest,
                         ::testing::Values(FillCase{"Inside", {4, 6, 10, 9}, 6 * 3, 9, 8},
                                           FillCase{"ClippedAtTopLeft", {-5, -5, 3, 3}, 9, 0, 0},
                                           FillCase{
                                               "ClippedAtBottomRight", {60, 62, 70, 70}, 8, 63, 63},
                                           FillCase{"Empty", {10, 10, 10, 20}, 0, 0, 0}),
                         CaseName<FillCase>);

TEST_F(DeviceTest, GlowSpriteFallsOffLinearlyFromWhiteCentreToBlackAtRadius64) {
  device->ColorFill(Surface::kGlowTexture, Whole(128, 128), 0);
  for (int i = 0; i <= 64; ++i) {
    const float level = static_cast<float>(i) / 64;
    device->DrawFilledCircle(Surface::kGlowTexture, 64, 64, 64 - i,
                             CreateColorRGBA(level, level, level, 0));
  }
  const QImage glow = ToQImage(device->ReadBack(Surface::kGlowTexture));
  struct Probe {
    int x, y, level, tol;
  };
  const int step = 4;  // one of the 65 grey steps
  for (Probe p : {Probe{64, 64, 255, 0}, Probe{96, 64, 128, step}, Probe{64, 32, 128, step},
                  Probe{41, 41, 128, step},  // 32.5 away on the diagonal
                  Probe{0, 64, 0, 0}, Probe{64, 0, 0, 0}, Probe{19, 19, 0, 0}, Probe{0, 0, 0, 0},
                  Probe{127, 127, 0, 0}, Probe{127, 64, 4, 0}}) {
    const QRgb px = glow.pixel(p.x, p.y);
    EXPECT_NEAR(qRed(px), p.level, p.tol) << "at (" << p.x << ", " << p.y << ")";
    EXPECT_EQ(qRed(px), qGreen(px));
    EXPECT_EQ(qRed(px), qBlue(px));
  }
  // And it is the texture that particles are drawn with: centre white, corner black.
  device->SetTexture(Surface::kGlowTexture);
  Fill(0x000000);
  Box(*device, 0, 0, 64, 64, 0xFFFFFFFF, 0, 0, 0.5f, 0.5f);  // the top-left quarter, 1:1
  const QImage image = Back();
  EXPECT_TRUE(Near(image, 0, 0, 0x000000, 0));
  EXPECT_TRUE(Near(image, 63, 63, glow.pixel(63, 63) & 0xFFFFFF, 0));
}

TEST_F(DeviceTest, CircleOfRadiusZeroPaintsTheCentrePixelOnly) {
  device->ColorFill(Surface::kGlowTexture, Whole(128, 128), 0);
  device->DrawFilledCircle(Surface::kGlowTexture, 10, 20, 0, 0xFFFFFF);
  const QImage glow = ToQImage(device->ReadBack(Surface::kGlowTexture));
  EXPECT_EQ(CountNot(glow, 0x000000), 1);
  EXPECT_TRUE(Near(glow, 10, 20, 0xFFFFFF, 0));
}

TEST_F(DeviceTest, TextPaintsGlyphPixelsInItsColourAndNothingElse) {
  Fill(0x202020);
  device->SetTextStyle(Surface::kBackBuffer, TextStyle{0xFFC0C0});
  device->DrawText(Surface::kBackBuffer, 2, 30, "視点移動中");
  const QImage once = Back();
  int ink = 0, left = kSide, right = -1, top = kSide, bottom = -1;
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      const std::uint32_t rgb = once.pixel(x, y) & 0xFFFFFF;
      if (rgb == 0x202020) continue;
      ASSERT_EQ(rgb, 0xFFC0C0u) << "at (" << x << ", " << y << ")";
      ++ink;
      left = std::min(left, x), right = std::max(right, x);
      top = std::min(top, y), bottom = std::max(bottom, y);
    }
  }
  EXPECT_GT(ink, 150);  // five bold 12-pixel glyphs
  EXPECT_GE(left, 2);
  EXPECT_GE(right - left, 50);  // runs off the 64-pixel surface
  EXPECT_GE(top, 30);
  EXPECT_LE(bottom, 30 + 14);
  // Drawn again from the cache: the same pixels.
  device->DrawText(Surface::kBackBuffer, 2, 30, "視点移動中");
  EXPECT_EQ(Back(), once);
}

// ---- Batching: every draw as if it went out on its own -------------------------------------

TEST_F(DeviceTest, QuadsBeforeAStateChangeKeepTheStateTheyWereDrawnUnder) {
  Fill(0x404040);
  device->SetBlendMode(BlendMode::kAdditive);
  Box(*device, 0, 0, 32, 64, 0x80FFFFFF);
  device->SetBlendMode(BlendMode::kMixing);
  Box(*device, 32, 0, 64, 64, 0x80FFFFFF);
  const QImage image = Back();
  EXPECT_TRUE(Near(image, 10, 10, 0xC0C0C0));  // 64 + 128
  EXPECT_TRUE(Near(image, 40, 10, 0xA0A0A0));  // (255 + 64) / 2
}

TEST_F(DeviceTest, QuadsBeforeATextureChangeKeepTheTextureTheyWereDrawnWith) {
  device->ColorFill(Surface::kGlowTexture, Whole(128, 128), 0xFFFFFF);
  device->ColorFill(Surface::kTitleTexture, Whole(256, 256), 0x0000FF);
  Fill(0x000000);
  device->SetTexture(Surface::kGlowTexture);
  Box(*device, 0, 0, 16, 64, 0xFFFFFFFF);
  // Painting the bound texture after a quad used it must not reach that quad.
  device->ColorFill(Surface::kGlowTexture, Whole(128, 128), 0xFF0000);
  Box(*device, 16, 0, 32, 64, 0xFFFFFFFF);
  device->SetTexture(Surface::kTitleTexture);
  Box(*device, 32, 0, 48, 64, 0xFFFFFFFF);
  device->ClearTexture();
  Box(*device, 48, 0, 64, 64, 0xFF00FF00);
  const QImage image = Back();
  EXPECT_TRUE(Near(image, 8, 8, 0xFFFFFF, 0));
  EXPECT_TRUE(Near(image, 24, 8, 0xFF0000, 0));
  EXPECT_TRUE(Near(image, 40, 8, 0x0000FF, 0));
  EXPECT_TRUE(Near(image, 56, 8, 0x00FF00, 0));
}

TEST_F(DeviceTest, MoreQuadsThanOneBatchHoldsAreAllDrawn) {
  Fill(0x000000);
  device->SetBlendMode(BlendMode::kAdditive);
  // One quad per pixel, 4100 in all: the last four land a second time on row 0.
  for (int i = 0; i < 4100; ++i) {
    const auto x = static_cast<float>(i % kSide), y = static_cast<float>((i / kSide) % kSide);
    Box(*device, x, y, x + 1, y + 1, 0xFF010101);
  }
  const QImage image = Back();
  int ones = 0, twos = 0;
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      const int level = qRed(image.pixel(x, y));
      ones += level == 1;
      twos += level == 2;
    }
  EXPECT_EQ(ones, kSide * kSide - 4);
  EXPECT_EQ(twos, 4);
}

// ---- Copy to the screen -----------------------------------------------------------------

TEST_F(DeviceTest, CopyShowsTheSourceRectangleAtTheScreenOriginAsItWasThen) {
  Fill(0x000000);
  device->ColorFill(Surface::kBackBuffer, Rect{16, 16, 32, 24}, 0xFF0000);
  device->CopyToScreen(Rect{16, 16, 48, 48});
  device->ColorFill(Surface::kBackBuffer, Whole(), 0x00FF00);  // after the copy: not shown
  const QImage screen = ToQImage(device->ReadScreen());
  EXPECT_EQ(CountNot(screen, 0x000000), 16 * 8);
  EXPECT_TRUE(Near(screen, 0, 0, 0xFF0000, 0));
  EXPECT_TRUE(Near(screen, 15, 7, 0xFF0000, 0));
  EXPECT_TRUE(Near(screen, 16, 7, 0x000000, 0));
}

TEST_F(DeviceTest, CopyOfTheWholeBackBufferIsPixelExact) {
  for (int i = 0; i < 8; ++i)
    device->ColorFill(Surface::kBackBuffer, Rect{i * 8, 0, i * 8 + 8, kSide},
                      0x102030u * static_cast<std::uint32_t>(i + 1));
  device->DrawFilledCircle(Surface::kBackBuffer, 30, 30, 9, 0xFFFFFF);
  device->CopyToScreen(Whole());
  EXPECT_EQ(ToQImage(device->ReadScreen()), Back());
}

TEST_F(DeviceTest, ResizeGivesABlackBackBufferOfTheNewSizeThatTakesDrawsToItsEdges) {
  Fill(0xFFFFFF);
  device->SetTexture(Surface::kGlowTexture);  // states and bindings survive the resize
  device->ClearTexture();
  device->Resize(kSide * 2, kSide / 2);
  EXPECT_EQ(device->Width(), kSide * 2);
  EXPECT_EQ(device->Height(), kSide / 2);
  QImage back = Back();
  ASSERT_EQ(back.size(), QSize(kSide * 2, kSide / 2));
  EXPECT_EQ(CountNot(back, 0x000000), 0);

  device->ColorFill(Surface::kBackBuffer, Rect{kSide * 2 - 4, kSide / 2 - 2, kSide * 2, kSide / 2},
                    0x00FF00);
  device->CopyToScreen(Rect{0, 0, kSide * 2, kSide / 2});
  const QImage screen = ToQImage(device->ReadScreen());
  ASSERT_EQ(screen.size(), QSize(kSide * 2, kSide / 2));
  EXPECT_EQ(CountNot(screen, 0x000000), 4 * 2);
  EXPECT_TRUE(Near(screen, kSide * 2 - 1, kSide / 2 - 1, 0x00FF00, 0));
}

// ---- The fade -----------------------------------------------------------------------------

TEST_F(DeviceTest, FadeMixesBlackIntoEveryPixelAndLeavesTheModeAndTextureInForce) {
  Fill(0x8040C0);
  device->ColorFill(Surface::kGlowTexture, Whole(128, 128), 0x202020);
  device->SetBlendMode(BlendMode::kAdditive);
  device->SetTexture(Surface::kGlowTexture);
  device->FadeBackBuffer(0x60);  // keeps 0.624, as the Mixing box of the blend cases
  Box(*device, 0, 0, 8, 8, 0xFFFFFFFF);
  const QImage image = Back();
  EXPECT_TRUE(Near(image, 4, 4, 0x704898)) << "the glow's grey added after the fade";
  const QRgb faded = image.pixel(kSide - 1, kSide - 1);
  EXPECT_TRUE(Near(image, kSide - 1, kSide - 1, 0x502878));
  int others = 0;
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) others += (x >= 8 || y >= 8) && image.pixel(x, y) != faded;
  EXPECT_EQ(others, 0);
}

// A frame of drawing that moves about a w x h BackBuffer, of every kind that reaches it, then
// the fade, and a box after it under the mode in force before it. The fade is the device's own,
// or a Mixing quad of black over all of BackBuffer, which the device draws in full like any quad.
void FadedFrame(GlDevice& d, int frame, int w, int h, bool fadeAsQuad) {
  d.SetBlendMode(BlendMode::kAdditive);
  if (frame % 7 == 0) {
    const auto x = static_cast<float>(frame * 23 % (w - 13)),
               y = static_cast<float>(frame * 17 % (h - 11));
    Box(d, x + 0.5f, y, x + 13.5f, y + 11, 0xFFFFC080);
  }
  if (frame == 13) {
    // A streak slanting across the whole BackBuffer, a pixel or two wide.
    const auto fw = static_cast<float>(w), fh = static_cast<float>(h);
    const Vertex streak[4] = {{1, 1, 0xFF80FFFF, 0, 1},
                              {fw - 3, fh - 2, 0xFF80FFFF, 0, 0},
                              {1, 3, 0xFF80FFFF, 1, 1},
                              {fw - 1, fh - 1, 0xFF80FFFF, 1, 0}};
    d.DrawQuad(streak);
  }
  if (frame == 20) d.ColorFill(Surface::kBackBuffer, Rect{w - 40, 8, w - 8, 30}, 0x808080);
  if (frame == 30) d.DrawFilledCircle(Surface::kBackBuffer, w / 2, h / 2, 9, 0xFFFFFF);
  if (frame == 40) {
    d.SetTextStyle(Surface::kBackBuffer, TextStyle{0xFFC0C0});
    d.DrawText(Surface::kBackBuffer, 4, h - 20, "視点移動中");
  }
  if (fadeAsQuad) {
    d.SetBlendMode(BlendMode::kMixing);
    Box(d, 0, 0, static_cast<float>(w), static_cast<float>(h), 0x60000000);
    d.SetBlendMode(BlendMode::kAdditive);
  } else {
    d.FadeBackBuffer(0x60);
  }
  if (frame % 5 == 0) Box(d, 3, 3, 9, 9, 0x80402010);
}

// Where everything drawn has long faded out, the fade of BackBuffer is drawn over only the parts
// that it can still change; what it leaves is, pixel for pixel, what a Mixing quad of black over
// all of it leaves, and the mode in force before it is in force after it.
TEST(FadeTest, FadingWhatCanStillChangeLeavesEveryPixelAsFadingItAll) {
  test::GuiApp();
  constexpr int kWidth = 200, kHeight = 120;
  const auto fading = CreateOffscreenDevice(kWidth, kHeight);
  const auto quadFading = CreateOffscreenDevice(kWidth, kHeight);
  QImage last;
  for (int frame = 0; frame < 64; ++frame) {
    FadedFrame(*fading, frame, kWidth, kHeight, false);
    FadedFrame(*quadFading, frame, kWidth, kHeight, true);
    last = ToQImage(quadFading->ReadBack(Surface::kBackBuffer));
    ASSERT_TRUE(ToQImage(fading->ReadBack(Surface::kBackBuffer)) == last) << "frame " << frame;
  }
  // The fade leaves 1 as 1: the dim traces of every draw stay.
  EXPECT_GT(CountNot(last, 0x000000), 400);
}

// Every value of an 8-bit channel under a Mixing quad of black at every alpha, one alpha to a row
// of BackBuffer: what the device's blend leaves is what the settled tiles count the fade with.
TEST(FadeTest, OneFadeOfEachChannelIsLlvmpipesFixedPointMultiply) {
  test::GuiApp();
  const auto d = CreateOffscreenDevice(256, 256);
  for (int v = 0; v < 256; ++v)
    d->ColorFill(Surface::kBackBuffer, Rect{v, 0, v + 1, 256},
                 0x010101u * static_cast<std::uint32_t>(v));
  d->SetBlendMode(BlendMode::kMixing);
  for (int alpha = 0; alpha < 256; ++alpha) {
    const auto y = static_cast<float>(alpha);
    Box(*d, 0, y, 256, y + 1, static_cast<std::uint32_t>(alpha) << 24);
  }
  const ArgbImage faded = d->ReadBack(Surface::kBackBuffer);
  int wrong = 0;
  for (int alpha = 0; alpha < 256; ++alpha)
    for (int v = 0; v < 256; ++v)
      wrong += static_cast<int>((faded.At(v, alpha) >> 16) & 0xFF) !=
               SettledTiles::LlvmpipeFade(v, alpha);
  EXPECT_EQ(wrong, 0);
}

// Frames of random draws of every kind and brightness, textured and not, in both modes, then
// frames of the fade alone until every tile has settled; the alpha changes on the way. Pixel for
// pixel, BackBuffer is what a Mixing quad of black over all of it leaves, frame after frame.
TEST(FadeTest, RandomDrawsThenFadesLeaveEveryPixelAsFadingItAll) {
  test::GuiApp();
  constexpr int kWidth = 230, kHeight = 150;
  const auto fading = CreateOffscreenDevice(kWidth, kHeight);
  const auto quadFading = CreateOffscreenDevice(kWidth, kHeight);
  for (GlDevice* d : {fading.get(), quadFading.get()})
    for (int i = 0; i <= 64; ++i)
      d->DrawFilledCircle(Surface::kGlowTexture, 64, 64, 64 - i,
                          0x010101u * static_cast<std::uint32_t>(i * 255 / 64));
  std::mt19937 random(7);
  const auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const auto colour = [&] {
    // Mostly dim, now and then bright, one channel or all.
    const auto level = static_cast<std::uint32_t>(below(4) == 0 ? below(256) : below(48));
    const std::uint32_t rgb[] = {level << 16, level << 8, level, 0x010101u * level};
    return rgb[below(4)];
  };
  int drawn = 0;
  for (int frame = 0; frame < 90; ++frame) {
    const int alpha = frame < 40 ? 0x60 : frame < 65 ? 24 : 200;
    const bool draws = frame < 30 || (frame >= 45 && frame < 50);
    std::vector<std::function<void(GlDevice&)>> draw;
    for (int i = 0; draws && i < 40; ++i) {
      const auto x = static_cast<float>(below(kWidth + 20) - 10),
                 y = static_cast<float>(below(kHeight + 20) - 10);
      const auto side = static_cast<float>(1 + below(40));
      const std::uint32_t argb = (static_cast<std::uint32_t>(below(256)) << 24) | colour();
      const int kind = below(10);
      const bool additive = below(2) == 0, textured = below(2) == 0;
      const int cx = below(kWidth), cy = below(kHeight), r = below(12);
      const std::uint32_t plain = colour();
      draw.push_back([=](GlDevice& d) {
        if (kind == 0) {
          d.ColorFill(Surface::kBackBuffer, Rect{cx, cy, cx + r * 3, cy + r}, plain);
        } else if (kind == 1) {
          d.DrawFilledCircle(Surface::kBackBuffer, cx, cy, r, plain);
        } else if (kind == 2) {
          d.SetTextStyle(Surface::kBackBuffer, TextStyle{plain});
          d.DrawText(Surface::kBackBuffer, cx, cy, "視点");
        } else {
          d.SetBlendMode(additive ? BlendMode::kAdditive : BlendMode::kMixing);
          if (textured)
            d.SetTexture(Surface::kGlowTexture);
          else
            d.ClearTexture();
          Box(d, x, y, x + side, y + side * 0.6f, argb);
        }
      });
    }
    drawn += static_cast<int>(draw.size());
    for (const auto& d : draw) {
      d(*fading);
      d(*quadFading);
    }
    fading->FadeBackBuffer(static_cast<std::uint8_t>(alpha));
    quadFading->SetBlendMode(BlendMode::kMixing);
    quadFading->ClearTexture();
    Box(*quadFading, 0, 0, kWidth, kHeight, static_cast<std::uint32_t>(alpha) << 24);
    ASSERT_TRUE(fading->ReadBack(Surface::kBackBuffer) ==
                quadFading->ReadBack(Surface::kBackBuffer))
        << "frame " << frame << " at alpha " << alpha;
  }
  EXPECT_GT(drawn, 300);
  // Everything has settled: the last frames faded nothing.
  const GlDevice::FadeArea before = fading->FadedSoFar();
  fading->FadeBackBuffer(200);
  EXPECT_EQ(fading->FadedSoFar().fadedTiles, before.fadedTiles);
  EXPECT_EQ(before.tiles, 8 * 5);
}

// A window of its own on the X server, on top and exposed, with a device on it. What the X
// server shows of it is only what no other window covers, so it stays on top and a check
// that reads it gets a few tries should another test's window come up.
class WindowDeviceTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 96, kHeight = 64;

  void SetUp() override {
    window.setSurfaceType(QSurface::OpenGLSurface);
    window.setFormat(SaverSurfaceFormat());
    window.setFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    window.setGeometry(40, 40, kWidth, kHeight);
    window.show();
    ASSERT_TRUE(WaitExposed(true));
    device = GlDevice::Create(QtGlContext::OnWindow(window), QtGlyphs(), kWidth, kHeight);
  }

  // What the window shows after `show` has drawn and copied, tried until it is `expected` or
  // three tries have passed; `show` runs once per try.
  QImage Shown(const std::function<void()>& show, const QImage& expected) {
    QImage shown;
    for (int attempt = 0; attempt < 3; ++attempt) {
      window.raise();
      QGuiApplication::processEvents();
      show();
      device->Finish();
      shown = window.screen()
                  ->grabWindow(window.winId())
                  .toImage()
                  .convertToFormat(QImage::Format_RGB32);
      if (shown == expected) break;
    }
    return shown;
  }

  // Whether the window has come to be `exposed` (or not) within five seconds.
  bool WaitExposed(bool exposed) {
    QElapsedTimer waited;
    waited.start();
    while (window.isExposed() != exposed && waited.elapsed() < 5000) {
      QGuiApplication::processEvents(QEventLoop::AllEvents, 10);
      QThread::msleep(2);
    }
    return window.isExposed() == exposed;
  }

  QGuiApplication& app = test::GuiApp();  // before the window
  QWindow window;
  std::unique_ptr<GlDevice> device;
};

TEST_F(WindowDeviceTest, CopyReachesTheWindowOnScreen) {
  QImage expected(kWidth, kHeight, QImage::Format_RGB32);
  expected.fill(0x000000);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 48; ++x) expected.setPixel(x, y, 0x3366CC);
  const QImage shown = Shown(
      [&] {
        device->ColorFill(Surface::kBackBuffer, Rect{0, 0, kWidth, kHeight}, 0x000000);
        device->ColorFill(Surface::kBackBuffer, Rect{0, 0, 48, 32}, 0x3366CC);
        device->CopyToScreen(Rect{0, 0, kWidth, kHeight});
      },
      expected);
  ASSERT_EQ(shown.size(), QSize(kWidth, kHeight));
  EXPECT_TRUE(Near(shown, 2, 2, 0x3366CC, 0));
  EXPECT_TRUE(Near(shown, 47, 31, 0x3366CC, 0));
  EXPECT_TRUE(Near(shown, 48, 31, 0x000000, 0));
  EXPECT_TRUE(Near(shown, 47, 32, 0x000000, 0));
  EXPECT_TRUE(Near(shown, 90, 60, 0x000000, 0));
}

// Three frames of the show's kinds of drawing, each copied to the screen by `copy` and then
// faded as the composition fades it: glowing sprites added up, mixed boxes, the title at half
// its height, a line of text.
void ShowFrames(GlDevice& d, const std::function<void()>& copy) {
  d.ColorFill(Surface::kGlowTexture, Whole(128, 128), 0);
  for (int i = 0; i <= 64; ++i) {
    const float level = static_cast<float>(i) / 64;
    d.DrawFilledCircle(Surface::kGlowTexture, 64, 64, 64 - i,
                       CreateColorRGBA(level, level, level, 0));
  }
  LoadQuadrants(d);
  d.SetTextStyle(Surface::kBackBuffer, TextStyle{0xFFC0C0});
  d.ColorFill(Surface::kBackBuffer, Whole(96, 64), 0);
  for (int frame = 0; frame < 3; ++frame) {
    const auto f = static_cast<float>(frame);
    d.SetBlendMode(BlendMode::kAdditive);
    d.SetTexture(Surface::kGlowTexture);
    for (int k = 0; k < 12; ++k) {
      const float x = 4 + 7 * static_cast<float>(k) + 3 * f,
                  y = 6 + 3.5f * static_cast<float>(k % 5);
      Box(d, x, y, x + 10 + f, y + 9, 0xC0FF8040u + 0x00001020u * static_cast<std::uint32_t>(k));
    }
    d.SetBlendMode(BlendMode::kMixing);
    d.ClearTexture();
    Box(d, 0, 20, 40 + 10 * f, 30, 0xC0F08080);
    d.SetTexture(Surface::kTitleTexture);
    Box(d, 56, 0, 96, 20, 0x80FFFFFF);
    d.ClearTexture();
    d.DrawText(Surface::kBackBuffer, 0, 44, "視点移動中");
    copy();
    d.FadeBackBuffer(0x60);
  }
}

// Frame after frame the window shows exactly what BackBuffer holds at the copy, and BackBuffer
// keeps it through the copy for the next frame to be drawn over, wherever BackBuffer lives (on
// Mesa's software rasteriser, in the window's own back buffer).
TEST_F(WindowDeviceTest, ShowsBackBufferFrameAfterFrameAndKeepsItThroughTheCopy) {
  QImage expected;
  const QImage shown = Shown(
      [&] {
        ShowFrames(*device, [&] {
          expected = ToQImage(device->ReadBack(Surface::kBackBuffer));
          device->CopyToScreen(Whole(kWidth, kHeight));
          EXPECT_TRUE(ToQImage(device->ReadBack(Surface::kBackBuffer)) == expected);
        });
      },
      expected);
  ASSERT_EQ(shown.size(), QSize(kWidth, kHeight));
  EXPECT_GT(CountNot(expected, 0x000000), 1000);
  EXPECT_TRUE(shown == expected);
}

// On Mesa's software rasteriser the window is sent only what changed: all of it at first, then
// the tiles drawn over, and nothing at all when nothing changed; what it shows is BackBuffer.
TEST_F(WindowDeviceTest, SendsOnlyWhatChangedAndNothingWhenNothingDid) {
  device->ColorFill(Surface::kBackBuffer, Whole(kWidth, kHeight), 0x102030);
  device->CopyToScreen(Whole(kWidth, kHeight));
  const std::uint64_t first = device->SentSoFar();
  EXPECT_GE(first, std::uint64_t{kWidth} * kHeight);
  device->CopyToScreen(Whole(kWidth, kHeight));
  EXPECT_EQ(device->SentSoFar(), first) << "nothing changed, nothing sent";
  device->ColorFill(Surface::kBackBuffer, Rect{1, 1, 3, 3}, 0xFFFFFF);
  device->CopyToScreen(Whole(kWidth, kHeight));
  EXPECT_EQ(device->SentSoFar() - first, std::uint64_t{SettledTiles::kSize} * SettledTiles::kSize);
  QImage expected;
  const QImage shown = Shown(
      [&] {
        device->DrawFilledCircle(Surface::kBackBuffer, 70, 40, 5, 0x00FF00);
        expected = ToQImage(device->ReadBack(Surface::kBackBuffer));
        device->CopyToScreen(Whole(kWidth, kHeight));
      },
      expected);
  EXPECT_TRUE(shown == expected);
}

// Nothing is drawn on a window that does not show, and drawing goes on at once when it shows
// again, over the picture it had.
TEST_F(WindowDeviceTest, DrawsNothingWhileHiddenAndGoesOnAtOnceWhenShownAgain) {
  device->ColorFill(Surface::kBackBuffer, Whole(kWidth, kHeight), 0x3366CC);
  device->CopyToScreen(Whole(kWidth, kHeight));
  window.hide();
  ASSERT_TRUE(WaitExposed(false));
  device->ColorFill(Surface::kBackBuffer, Whole(kWidth, kHeight), 0xFF0000);
  device->DrawFilledCircle(Surface::kBackBuffer, 20, 20, 8, 0x00FF00);
  device->DrawText(Surface::kBackBuffer, 0, 40, "視点移動中");
  device->SetBlendMode(BlendMode::kMixing);
  Box(*device, 0, 0, 16, 16, 0xFFFFFFFF);
  device->CopyToScreen(Whole(kWidth, kHeight));
  window.show();
  ASSERT_TRUE(WaitExposed(true));
  EXPECT_EQ(CountNot(ToQImage(device->ReadBack(Surface::kBackBuffer)), 0x3366CC), 0);
  Box(*device, 0, 0, 16, 16, 0xFFFFFFFF);
  const QImage back = ToQImage(device->ReadBack(Surface::kBackBuffer));
  EXPECT_EQ(CountNot(back, 0x3366CC), 16 * 16);
  EXPECT_TRUE(Near(back, 15, 15, 0xFFFFFF, 0));
}

// A fade dropped while the window does not show has not darkened anything: once it shows
// again the fade goes on where it left off, as on a device that never stopped drawing.
TEST_F(WindowDeviceTest, AFadeDroppedWhileHiddenLeavesTheFadesAfterItToDoTheirWork) {
  const auto fades = [&](GlDevice& d, int n) {
    for (int i = 0; i < n; ++i) d.FadeBackBuffer(0x60);
    d.CopyToScreen(Whole(kWidth, kHeight));
  };
  const auto offscreen = CreateOffscreenDevice(kWidth, kHeight);
  for (GlDevice* d : {device.get(), offscreen.get()}) {
    d->ColorFill(Surface::kBackBuffer, Whole(kWidth, kHeight), 0xFFFFFF);
    fades(*d, 3);
  }
  window.hide();
  ASSERT_TRUE(WaitExposed(false));
  fades(*device, 16);  // more than any tile needs at this alpha
  window.show();
  ASSERT_TRUE(WaitExposed(true));
  fades(*device, 20);
  fades(*offscreen, 20);
  const QImage back = ToQImage(device->ReadBack(Surface::kBackBuffer));
  EXPECT_TRUE(back == ToQImage(offscreen->ReadBack(Surface::kBackBuffer)));
  EXPECT_TRUE(Near(back, 0, 0, 0x010101, 0));
}

// A copy of less than the whole BackBuffer shows that rectangle at the origin on black, as an
// off-screen device does, whether BackBuffer has lived in the window so far or not; and
// BackBuffer keeps its pixels through it.
TEST_F(WindowDeviceTest, ACopyOfPartOfBackBufferShowsItAtTheOriginAndKeepsBackBuffer) {
  const auto offscreen = CreateOffscreenDevice(kWidth, kHeight);
  const auto draw = [](GlDevice& d) {
    for (int i = 0; i < 6; ++i)
      d.ColorFill(Surface::kBackBuffer, Rect{i * 16, 0, i * 16 + 16, kHeight},
                  0x203040u * static_cast<std::uint32_t>(i + 1));
    d.DrawFilledCircle(Surface::kBackBuffer, 40, 30, 12, 0xFFFFFF);
    d.CopyToScreen(Whole(kWidth, kHeight));
    d.CopyToScreen(Rect{24, 16, 72, 48});
  };
  draw(*offscreen);
  const QImage expected = ToQImage(offscreen->ReadScreen());
  const QImage shown = Shown([&] { draw(*device); }, expected);
  EXPECT_EQ(CountNot(expected, 0x000000), 48 * 32);
  EXPECT_TRUE(shown == expected);
  EXPECT_TRUE(ToQImage(device->ReadBack(Surface::kBackBuffer)) ==
              ToQImage(offscreen->ReadBack(Surface::kBackBuffer)));
}

// ---- Refusals ------------------------------------------------------------------------------

// A value of the enumerations that names nothing.
TEST_F(DeviceTest, StatesAndBindingsOutsideTheSupportedSetThrowGraphicsError) {
  EXPECT_THROW(device->SetTexture(Surface::kBackBuffer), GraphicsError);
  EXPECT_THROW(device->SetBlendMode(static_cast<BlendMode>(7)), GraphicsError);
  EXPECT_THROW(device->SetMagnificationFilter(static_cast<TextureFilter>(3)), GraphicsError);
}

}  // namespace
}  // namespace lv
