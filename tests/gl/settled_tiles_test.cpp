// Which tiles the fade still draws over: the fades a tile gets after a draw, checked against
// every way a driver may round and against llvmpipe's own, and the runs of tiles a fade gives.
#include "gl/settled_tiles.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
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
  tiles.MarkDrawn(quad, DrawnLight::Set(0xFFFFFF));
}

constexpr int kSize = SettledTiles::kSize;

// Fades until a fade draws nothing (at most 300); the number of fades that drew something.
int Settle(SettledTiles& tiles, int alpha) {
  int fades = 0;
  while (fades < 300 && !Fade(tiles, alpha).empty()) ++fades;
  return fades;
}

// A channel faded by a driver that mixes in a share of black: v (1 - share), rounded one of the
// ways a driver may round, or as llvmpipe does.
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

// A single tile, settled, then set to `level` (8 bits) in a channel `top` deep: the fades it
// gets until it has settled again.
int FadesAfterSetting(int level, int alpha, int top, FadeRounding rounding) {
  SettledTiles tiles;
  tiles.Reset(kSize, kSize);
  tiles.SetChannels(top, rounding);
  Settle(tiles, alpha);
  tiles.MarkDrawn(0, 0, 1, 1, DrawnLight{DrawnLight::kSets, level});
  return Settle(tiles, alpha);
}

// After the fades a tile gets, every channel that started at or below what was drawn there stays
// where the next fade leaves it: for channels of 8 bits and of 10 (a deep-colour window), every
// way a driver may round; for llvmpipe's 8 bits, its own arithmetic.
TEST(SettledTiles, AfterItsFadesEveryChannelOfATileStaysWhereTheNextFadeLeavesIt) {
  for (const int top : {255, 1023}) {
    for (int alpha = 0; alpha <= 255; alpha += top == 255 ? 1 : 5) {
      // alpha / 255 as OpenGL has it, alpha / 256 as a shortcut may take it, and less, the least
      // share the bound allows for.
      const double shares[] = {alpha / 255.0, alpha / 256.0, std::max(alpha - 1, 0) / 256.0};
      for (int level = 0; level <= 255; level += top == 255 ? 1 : 15) {
        const int fades = FadesAfterSetting(level, alpha, top, FadeRounding::kAny);
        const int scaled = (level * top + 254) / 255;
        for (const int start : {scaled, scaled / 2, std::max(scaled - 1, 0)}) {
          for (const double share : shares) {
            for (int rounding = 0; rounding < 4; ++rounding) {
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
  for (int alpha = 0; alpha <= 255; ++alpha) {
    for (int level = 0; level <= 255; ++level) {
      const int fades = FadesAfterSetting(level, alpha, 255, FadeRounding::kLlvmpipe);
      for (int start = 0; start <= level; ++start) {
        int v = start;
        for (int i = 0; i < fades; ++i) v = SettledTiles::LlvmpipeFade(v, alpha);
        ASSERT_EQ(SettledTiles::LlvmpipeFade(v, alpha), v)
            << "alpha " << alpha << ", from " << start << " after " << fades << " fades";
      }
    }
  }
}

// The fades a tile set to full brightness gets, and one where only something dim was drawn:
// llvmpipe's own arithmetic needs fewer than any rounding, and a dim tile fewer again.
TEST(SettledTiles, ATileGetsOnlyTheFadesWhatWasDrawnThereNeeds) {
  struct Case {
    int alpha, level;
    FadeRounding rounding;
    int fades;
  };
  const Case cases[] = {
      {96, 255, FadeRounding::kAny, 14},      {96, 255, FadeRounding::kLlvmpipe, 11},
      {96, 40, FadeRounding::kLlvmpipe, 7},   {96, 1, FadeRounding::kLlvmpipe, 0},
      {16, 255, FadeRounding::kLlvmpipe, 53}, {16, 20, FadeRounding::kLlvmpipe, 13},
      {255, 255, FadeRounding::kAny, 3},      {255, 255, FadeRounding::kLlvmpipe, 1},
      {0, 255, FadeRounding::kLlvmpipe, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FadesAfterSetting(c.level, c.alpha, 255, c.rounding), c.fades)
        << "alpha " << c.alpha << ", level " << c.level << ", llvmpipe "
        << (c.rounding == FadeRounding::kLlvmpipe);
}

// How much light each kind of draw leaves, against a settled tile at alpha 96 on llvmpipe,
// which leaves 0 and 1 as they are: a quad adds its colour times its alpha, mixes towards its
// colour, or leaves the tile as it was when it adds or mixes in nothing.
TEST(SettledTiles, EachDrawRaisesATileByTheLightItCanLeaveThere) {
  const auto quad = [](std::uint32_t argb) {
    return std::array<Vertex, 4>{Vertex{1, 1, argb}, Vertex{9, 1, argb},
                                 Vertex{1, 9, argb & 0xFF000000u}, Vertex{9, 9, argb}};
  };
  struct Case {
    const char* name;
    std::uint32_t argb;
    BlendMode mode;
    int fades;
  };
  const Case cases[] = {
      {"white added at full alpha", 0xFFFFFFFF, BlendMode::kAdditive, 11},
      {"white added at a quarter", 0x40FFFFFF, BlendMode::kAdditive, 8},
      {"black added", 0xFF000000, BlendMode::kAdditive, 0},
      {"a dim green mixed in", 0xFF002800, BlendMode::kMixing, 7},
      {"white mixed in at alpha 0", 0x00FFFFFF, BlendMode::kMixing, 0},
      {"black mixed in", 0xC0000000, BlendMode::kMixing, 0},
  };
  for (const Case& c : cases) {
    SettledTiles tiles;
    tiles.Reset(kSize, kSize);
    tiles.SetChannels(255, FadeRounding::kLlvmpipe);
    Settle(tiles, 96);
    const auto q = quad(c.argb);
    const Vertex corners[4] = {q[0], q[1], q[2], q[3]};
    tiles.MarkDrawn(corners, DrawnLight::OfQuad(corners, c.mode));
    EXPECT_EQ(Settle(tiles, 96), c.fades) << c.name;
  }
}

TEST(SettledTiles, FadesRowByRowUntilSettledThenOnlyWhereDrawnSinceAndCountsTheTiles) {
  SettledTiles tiles;
  tiles.Reset(3 * kSize + 4, 2 * kSize + 6);  // four columns and three rows, the last ones cut
  tiles.SetChannels(255, FadeRounding::kLlvmpipe);
  const int w = 3 * kSize + 4, h = 2 * kSize + 6;
  const std::vector<TileRun> whole = {
      {0, 0, w, kSize}, {0, kSize, w, 2 * kSize}, {0, 2 * kSize, w, h}};
  constexpr int kFades = 11;  // from 255 at alpha 96
  for (int i = 0; i < kFades; ++i) ASSERT_EQ(Fade(tiles, 96), whole) << "fade " << i;
  EXPECT_TRUE(Fade(tiles, 96).empty());
  EXPECT_EQ(tiles.FadedTiles(), std::uint64_t{12} * kFades);

  // Inside tile (1, 1) with a pixel to spare on every side, then over the last tile of row 0
  // and the first two of row 2.
  const DrawnLight white = DrawnLight::Set(0xFFFFFF);
  Quad(tiles, kSize + 2, kSize + 2, 2 * kSize - 2, 2 * kSize - 2);
  const std::vector<TileRun> middle = {{kSize, kSize, 2 * kSize, 2 * kSize}};
  EXPECT_EQ(Fade(tiles, 96), middle);
  Quad(tiles, w - 1, 4, w, 5);
  tiles.MarkDrawn(0, 2 * kSize, kSize + 1, h, white);
  for (int i = 1; i < kFades; ++i)
    ASSERT_EQ(Fade(tiles, 96), (std::vector<TileRun>{{3 * kSize, 0, w, kSize},
                                                     {kSize, kSize, 2 * kSize, 2 * kSize},
                                                     {0, 2 * kSize, 2 * kSize, h}}))
        << "fade " << i;
  EXPECT_EQ(Fade(tiles, 96),
            (std::vector<TileRun>{{3 * kSize, 0, w, kSize}, {0, 2 * kSize, 2 * kSize, h}}));
  EXPECT_TRUE(Fade(tiles, 96).empty());
  EXPECT_EQ(tiles.FadedTiles(), std::uint64_t{12} * kFades + 1 + 4 * (kFades - 1) + 3);
}

std::vector<TileRun> Changed(SettledTiles& tiles) {
  std::vector<TileRun> parts;
  tiles.TakeChanged(SettledTiles::kMaxParts, [&](int l, int t, int r, int b) {
    parts.push_back({l, t, r, b});
  });
  return parts;
}

// What changed since the last present, as few rectangles: all of it at first, then the tiles
// drawn and faded since, runs along rows merged with the same runs below them; nothing when
// nothing changed.
TEST(SettledTiles, TakesWhatChangedAsFewRectanglesAndThenNothing) {
  SettledTiles tiles;
  const int w = 4 * kSize + 5, h = 3 * kSize;  // five columns, the last cut
  tiles.Reset(w, h);
  tiles.SetChannels(255, FadeRounding::kLlvmpipe);
  EXPECT_EQ(Changed(tiles), (std::vector<TileRun>{{0, 0, w, h}}));
  EXPECT_TRUE(Changed(tiles).empty());
  Settle(tiles, 96);
  Changed(tiles);
  const DrawnLight dim = DrawnLight::Set(0x000001);                  // left as it is by the fade
  tiles.MarkDrawn(kSize + 1, 1, 3 * kSize - 1, 2 * kSize - 1, dim);  // columns 1-2, rows 0-1
  tiles.MarkDrawn(4 * kSize + 1, 2 * kSize + 1, w, h, dim);          // the last tile
  tiles.MarkDrawn(kSize + 1, 2 * kSize + 1, kSize + 2, 2 * kSize + 2, dim);  // column 1, row 2
  EXPECT_EQ(Changed(tiles), (std::vector<TileRun>{{kSize, 0, 3 * kSize, 2 * kSize},
                                                  {kSize, 2 * kSize, 2 * kSize, h},
                                                  {4 * kSize, 2 * kSize, w, h}}));
  EXPECT_TRUE(Fade(tiles, 96).empty()) << "dim enough to be settled at once";
  EXPECT_TRUE(Changed(tiles).empty());
  tiles.MarkDrawn(0, 0, 1, 1, DrawnLight::Set(0xFFFFFF));
  Fade(tiles, 96);
  Changed(tiles);
  Fade(tiles, 96);
  EXPECT_EQ(Changed(tiles), (std::vector<TileRun>{{0, 0, kSize, kSize}})) << "a fade changes it";
}

// Changes scattered over more rows than the rectangles allowed come as a band of rows each.
TEST(SettledTiles, ScatteredChangesComeAsBandsOfRows) {
  SettledTiles tiles;
  constexpr int kRows = 2 * SettledTiles::kMaxParts;
  tiles.Reset(8 * kSize, kRows * kSize);
  Changed(tiles);
  for (int row = 0; row < kRows; ++row) {
    const int column = row % 2 ? 1 : 6;
    tiles.MarkDrawn(column * kSize, row * kSize, column * kSize + 1, row * kSize + 1,
                    DrawnLight::Set(0xFFFFFF));
  }
  const std::vector<TileRun> parts = Changed(tiles);
  ASSERT_EQ(parts.size(), static_cast<std::size_t>(SettledTiles::kMaxParts));
  EXPECT_EQ(parts[0], (TileRun{kSize, 0, 7 * kSize, 2 * kSize}));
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
    Settle(tiles, 255);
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
    Settle(tiles, 255);
    tiles.MarkDrawn(c.quad, DrawnLight::Set(0xFFFFFF));
    EXPECT_EQ(Fade(tiles, 255), c.runs) << c.name;
  }
}

TEST(SettledTiles, ACornerThatIsNoNumberAnotherAlphaOrAnotherDepthUnsettlesTheTiles) {
  SettledTiles tiles;
  tiles.Reset(2 * kSize, kSize);
  tiles.SetChannels(255, FadeRounding::kLlvmpipe);
  const std::vector<TileRun> whole = {{0, 0, 2 * kSize, kSize}};
  EXPECT_EQ(Settle(tiles, 96), 11);
  Quad(tiles, std::numeric_limits<float>::quiet_NaN(), 0, 1, 1);
  EXPECT_EQ(Settle(tiles, 96), 11);
  // Alpha 96 leaves 1 as it is, alpha 128 takes it to 0 and leaves only 0, as every alpha does.
  EXPECT_EQ(Settle(tiles, 128), 1) << "what one alpha leaves as it is, another may change";
  EXPECT_EQ(Settle(tiles, 96), 0);
  tiles.UnsettleAll();
  EXPECT_EQ(Settle(tiles, 96), 11);
  tiles.SetChannels(1023, FadeRounding::kLlvmpipe);
  EXPECT_EQ(Fade(tiles, 96), whole) << "settled in 8 bits is not in 10";
  Settle(tiles, 96);
  tiles.SetChannels(1023, FadeRounding::kAny);
  EXPECT_EQ(Fade(tiles, 96), whole) << "settled under one rounding is not under another";
  tiles.SetChannels(0, FadeRounding::kLlvmpipe);
  for (int i = 0; i < 300; ++i) ASSERT_EQ(Fade(tiles, 128), whole) << "a depth not known";
  // The lightest fade may take each channel only a step down.
  tiles.SetChannels(255, FadeRounding::kAny);
  EXPECT_EQ(Settle(tiles, 1), 255);
}

}  // namespace
}  // namespace lv
