// Which tiles the fade still draws over: the count of fades that settles every pixel, checked
// against every way a driver may round, and the runs of tiles a fade gives after draws.
#include "gl/settled_tiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace lv {
namespace {

struct TileRun {
  int left, top, right, bottom;
  bool operator==(const TileRun&) const = default;
};

std::ostream& operator<<(std::ostream& out, const TileRun& r) {
  return out << "(" << r.left << ", " << r.top << ") - (" << r.right << ", " << r.bottom << ")";
}

std::vector<TileRun> Fade(SettledTiles& tiles, int alpha) {
  std::vector<TileRun> runs;
  tiles.Fade(alpha, [&](int l, int t, int r, int b) { runs.push_back({l, t, r, b}); });
  return runs;
}

void Quad(SettledTiles& tiles, float x1, float y1, float x2, float y2) {
  const Vertex quad[4] = {{x1, y1}, {x2, y1}, {x1, y2}, {x2, y2}};
  tiles.MarkDrawn(quad);
}

constexpr int kSize = SettledTiles::kSize;

// A channel faded by a driver that mixes in a share of black: v (1 - share), rounded one of the
// ways a driver may round.
int Faded(int v, double share, int rounding) {
  const double exact = v * (1 - share);
  switch (rounding) {
    case 0:
      return static_cast<int>(std::floor(exact));
    case 1:
      return static_cast<int>(std::ceil(exact));
    case 2:
      return static_cast<int>(std::floor(exact + 0.5));
    default:
      return static_cast<int>(std::nearbyint(exact));  // halves to even
  }
}

// Channels of 8 bits and of 10 (a deep-colour window).
TEST(SettledTiles, AfterTheCountOfFadesEveryChannelStaysWhereTheNextFadeLeavesIt) {
  for (const int top : {255, 1023}) {
    for (int alpha = 0; alpha <= 255; ++alpha) {
      const int fades = SettledTiles::FadesToSettle(alpha, top);
      if (fades == 0) continue;
      // alpha / 255 as OpenGL has it, alpha / 256 as a shortcut may take it, and less, the least
      // share the count allows for.
      for (const double share : {alpha / 255.0, alpha / 256.0, (alpha - 1) / 256.0}) {
        for (int rounding = 0; rounding < 4; ++rounding) {
          for (int start = 0; start <= top; ++start) {
            int v = start;
            for (int i = 0; i < fades; ++i) v = Faded(v, share, rounding);
            ASSERT_EQ(Faded(v, share, rounding), v)
                << "top " << top << ", alpha " << alpha << " (share " << share << "), rounding "
                << rounding << ", from " << start << " after " << fades << " fades";
          }
        }
      }
    }
  }
}

TEST(SettledTiles, CountsFadesOnlyWhereTheyAreSureAndFewEnoughToGain) {
  EXPECT_EQ(SettledTiles::FadesToSettle(0), 0);
  EXPECT_EQ(SettledTiles::FadesToSettle(1), 0);
  EXPECT_EQ(SettledTiles::FadesToSettle(4), 0) << "hundreds of fades: not worth counting";
  EXPECT_GT(SettledTiles::FadesToSettle(16), 0) << "the lightest fade of the settings, 1/16";
  // The saver's default fade, 6/16: a settled tile drops out within a second at any frame rate.
  EXPECT_LE(SettledTiles::FadesToSettle(96), 20);
  EXPECT_LE(SettledTiles::FadesToSettle(255), 5);
  EXPECT_EQ(SettledTiles::FadesToSettle(96, 0), 0) << "a channel of unknown depth";
}

TEST(SettledTiles, FadesRowByRowUntilSettledThenOnlyWhereDrawnSince) {
  SettledTiles tiles;
  tiles.Reset(3 * kSize + 4, 2 * kSize + 6);  // four columns and three rows, the last ones cut
  const int w = 3 * kSize + 4, h = 2 * kSize + 6;
  const std::vector<TileRun> whole = {
      {0, 0, w, kSize}, {0, kSize, w, 2 * kSize}, {0, 2 * kSize, w, h}};
  const int fades = SettledTiles::FadesToSettle(96);
  for (int i = 0; i < fades; ++i) ASSERT_EQ(Fade(tiles, 96), whole) << "fade " << i;
  EXPECT_TRUE(Fade(tiles, 96).empty());

  // Inside tile (1, 1) with a pixel to spare on every side, then over the last tile of row 0
  // and the first two of row 2.
  Quad(tiles, kSize + 2, kSize + 2, 2 * kSize - 2, 2 * kSize - 2);
  const std::vector<TileRun> middle = {{kSize, kSize, 2 * kSize, 2 * kSize}};
  EXPECT_EQ(Fade(tiles, 96), middle);
  Quad(tiles, w - 1, 4, w, 5);
  tiles.MarkDrawn(0, 2 * kSize, kSize + 1, h);
  for (int i = 1; i < fades; ++i)
    ASSERT_EQ(Fade(tiles, 96), (std::vector<TileRun>{{3 * kSize, 0, w, kSize},
                                                     {kSize, kSize, 2 * kSize, 2 * kSize},
                                                     {0, 2 * kSize, 2 * kSize, h}}))
        << "fade " << i;
  EXPECT_EQ(Fade(tiles, 96),
            (std::vector<TileRun>{{3 * kSize, 0, w, kSize}, {0, 2 * kSize, 2 * kSize, h}}));
  EXPECT_TRUE(Fade(tiles, 96).empty());
}

// A pixel whose centre lies inside the quad is drawn; snapped corners may reach one pixel
// further, so a quad within a pixel of a tile's edge marks the neighbour too.
TEST(SettledTiles, AQuadMarksEveryTileWithinAPixelOfItsCorners) {
  struct Case {
    float x1, y1, x2, y2;
    std::vector<TileRun> runs;
  };
  const Case cases[] = {
      {kSize + 1.5f, 0.5f, 2 * kSize - 1.5f, 1.0f, {{kSize, 0, 2 * kSize, kSize}}},
      {kSize + 0.5f, 0.5f, 2 * kSize - 1.5f, 1.0f, {{0, 0, 2 * kSize, kSize}}},
      {kSize + 1.5f, 0.5f, 2 * kSize - 0.5f, 1.0f, {{kSize, 0, 3 * kSize, kSize}}},
      // Corners in either order, and clipped to the surface.
      {2 * kSize - 2, 1, kSize + 2, 0, {{kSize, 0, 2 * kSize, kSize}}},
      {-1e30f, -5, 1e30f, 3, {{0, 0, 3 * kSize, kSize}}},
      {-50, -50, -10, -10, {}},
      {3 * kSize + 10, 0, 1e30f, 3, {}},
  };
  for (const Case& c : cases) {
    SettledTiles tiles;
    tiles.Reset(3 * kSize, 2 * kSize);
    for (int i = SettledTiles::FadesToSettle(255); i > 0; --i) Fade(tiles, 255);
    Quad(tiles, c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(Fade(tiles, 255), c.runs) << c.x1 << ", " << c.y1 << " - " << c.x2 << ", " << c.y2;
  }
}

// A quad across rows of tiles marks, in each row, the tiles about its part of that row, not all
// of its box: both its triangles count.
TEST(SettledTiles, AQuadAcrossRowsMarksInEachRowTheTilesAboutItsPartOfThatRow) {
  struct Case {
    const char* name;
    Vertex quad[4];
    std::vector<TileRun> runs;
  };
  const auto k = static_cast<float>(kSize);
  const Case cases[] = {
      // Crossing from the first column into the second a few pixels into the second row, so
      // that row's part starts in the first column.
      {"a streak two pixels wide, from the top left down to the right",
       {{2, 2}, {82, 92}, {2, 4}, {83, 94}},
       {{0, 0, kSize, kSize},
        {0, kSize, 2 * kSize, 2 * kSize},
        {kSize, 2 * kSize, 3 * kSize, 3 * kSize}}},
      {"a kite whose front corner, of the second triangle alone, lies far down to the right",
       {{10, 2}, {20, k - 2}, {4, k - 2}, {3 * k - 6, 3 * k - 4}},
       {{0, 0, kSize, kSize},
        {0, kSize, 2 * kSize, 2 * kSize},
        {kSize, 2 * kSize, 3 * kSize, 3 * kSize}}},
  };
  for (const Case& c : cases) {
    SettledTiles tiles;
    tiles.Reset(4 * kSize, 3 * kSize);
    for (int i = SettledTiles::FadesToSettle(255); i > 0; --i) Fade(tiles, 255);
    tiles.MarkDrawn(c.quad);
    EXPECT_EQ(Fade(tiles, 255), c.runs) << c.name;
  }
}

TEST(SettledTiles, ACornerThatIsNoNumberAnotherAlphaOrAnotherDepthUnsettlesEveryTile) {
  SettledTiles tiles;
  tiles.Reset(2 * kSize, kSize);
  const std::vector<TileRun> whole = {{0, 0, 2 * kSize, kSize}};
  const auto settle = [&](int alpha, int top = 255) {
    for (int i = SettledTiles::FadesToSettle(alpha, top); i > 0; --i) Fade(tiles, alpha);
    ASSERT_TRUE(Fade(tiles, alpha).empty());
  };
  settle(96);
  Quad(tiles, std::numeric_limits<float>::quiet_NaN(), 0, 1, 1);
  EXPECT_EQ(Fade(tiles, 96), whole);
  settle(96);
  EXPECT_EQ(Fade(tiles, 128), whole) << "settled at one alpha is not at another";
  settle(128);
  tiles.UnsettleAll();
  EXPECT_EQ(Fade(tiles, 128), whole);
  settle(128);
  tiles.SetChannelTop(1023);
  EXPECT_EQ(Fade(tiles, 128), whole) << "settled in 8 bits is not in 10";
  settle(128, 1023);
  tiles.SetChannelTop(0);
  for (int i = 0; i < 300; ++i) ASSERT_EQ(Fade(tiles, 128), whole) << "a depth not known";
  // Too light a fade to count: all of it, every time.
  for (int i = 0; i < 300; ++i) ASSERT_EQ(Fade(tiles, 1), whole);
}

}  // namespace
}  // namespace lv
