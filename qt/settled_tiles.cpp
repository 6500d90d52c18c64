#include "qt/settled_tiles.h"

#include <cmath>

namespace lv {

// A fade takes each channel v to f(v) with f(v) <= v and f(v) < c v + 1, for any rounding, where
// 1 - c is the share of black mixed in: at least (alpha - 1) / 256 whether the driver takes
// alpha as alpha / 255 or alpha / 256. Above 1 / (1 - c), v - 1 / (1 - c) shrinks by c or more
// with every fade, so after n fades with top c^n <= 1 it is below 1 / (1 - c) + 1; from there
// each fade either takes a whole step down or finds v settled, which is at most
// ceil(1 / (1 - c)) + 1 more fades.
int SettledTiles::FadesToSettle(int alpha, int channelTop) {
  if (alpha < 2 || alpha > 255 || channelTop < 1) return 0;
  const double share = (alpha - 1) / 256.0;
  const double shrinking = std::ceil(std::log(channelTop) / -std::log1p(-share));
  const double fades = shrinking + std::ceil(1 / share) + 1;
  return fades <= 255 ? static_cast<int>(fades) : 0;
}

void SettledTiles::Reset(int width, int height) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  columns_ = (width_ + kSize - 1) / kSize;
  rows_ = (height_ + kSize - 1) / kSize;
  fades_.assign(static_cast<std::size_t>(columns_) * rows_, 0);
}

void SettledTiles::MarkDrawn(int left, int top, int right, int bottom) {
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, width_);
  bottom = std::min(bottom, height_);
  if (left >= right || top >= bottom) return;
  const int firstColumn = left / kSize, lastColumn = (right - 1) / kSize;
  for (int row = top / kSize; row <= (bottom - 1) / kSize; ++row) {
    std::uint8_t* fades = fades_.data() + static_cast<std::size_t>(row) * columns_;
    std::fill(fades + firstColumn, fades + lastColumn + 1, std::uint8_t{0});
  }
}

namespace {

// One edge of a quad's triangles, from its upper end down, with the change of x along y worked
// out once for every row of tiles it crosses.
struct Edge {
  float top, bottom, xAtTop, slope;
};

Edge EdgeOf(const Vertex& p, const Vertex& q) {
  const Vertex& upper = p.sy <= q.sy ? p : q;
  const Vertex& lower = p.sy <= q.sy ? q : p;
  const float height = lower.sy - upper.sy;
  return {upper.sy, lower.sy, upper.sx, height > 0 ? (lower.sx - upper.sx) / height : 0};
}

// Far enough inside a float's whole numbers that the crossings stay exact to a pixel.
constexpr float kSpanLimit = 1 << 20;

}  // namespace

void SettledTiles::MarkDrawn(const Vertex (&quad)[4]) {
  float minX = quad[0].sx, maxX = minX, minY = quad[0].sy, maxY = minY;
  for (const Vertex& v : quad) {
    // A corner that is no number gives no box to go by.
    if (std::isnan(v.sx) || std::isnan(v.sy)) {
      UnsettleAll();
      return;
    }
    minX = std::min(minX, v.sx);
    maxX = std::max(maxX, v.sx);
    minY = std::min(minY, v.sy);
    maxY = std::max(maxY, v.sy);
  }
  // A pixel is drawn when its centre is inside; a pixel of margin covers the rasteriser's snapping
  // of corners to its sub-pixel grid. Clamped before the conversion, which far values overflow.
  const auto pixel = [](float v, float limit) {
    return static_cast<int>(std::clamp(v, -1.0f, limit + 1.0f));
  };
  const int left = pixel(std::floor(minX) - 1, static_cast<float>(width_));
  const int top = pixel(std::floor(minY) - 1, static_cast<float>(height_));
  const int right = pixel(std::ceil(maxX) + 1, static_cast<float>(width_));
  const int bottom = pixel(std::ceil(maxY) + 1, static_cast<float>(height_));
  // Within two rows of tiles a quad's box wastes little, and working out its part of each row
  // would cost more than the fade it saves: nearly every particle's quad is that small.
  const bool far = std::max({-minX, maxX, -minY, maxY}) > kSpanLimit;
  if (far || top >= bottom || (bottom - 1) / kSize - top / kSize < 2) {
    MarkDrawn(left, top, right, bottom);
    return;
  }
  // Over several rows of tiles, a slanted streak covers far less than its box: each row takes
  // only the extent within the pixel rows it holds of the five edges of the quad's two triangles
  // (0-1-2 and 1-2-3, whose union they bound), and their margins.
  const Edge edges[5] = {EdgeOf(quad[0], quad[1]), EdgeOf(quad[1], quad[2]),
                         EdgeOf(quad[2], quad[0]), EdgeOf(quad[2], quad[3]),
                         EdgeOf(quad[3], quad[1])};
  for (int row = std::max(top, 0) / kSize; row <= (bottom - 1) / kSize; ++row) {
    const auto bandTop = static_cast<float>(row * kSize - 1);
    const auto bandBottom = static_cast<float>((row + 1) * kSize + 1);
    float lo = kSpanLimit, hi = -kSpanLimit;
    for (const Edge& e : edges) {
      const float from = std::max(e.top, bandTop), to = std::min(e.bottom, bandBottom);
      if (from > to) continue;
      const float x0 = e.xAtTop + (from - e.top) * e.slope, x1 = e.xAtTop + (to - e.top) * e.slope;
      lo = std::min({lo, x0, x1});
      hi = std::max({hi, x0, x1});
    }
    if (lo > hi) continue;
    MarkDrawn(pixel(std::floor(lo) - 1, static_cast<float>(width_)), row * kSize,
              pixel(std::ceil(hi) + 1, static_cast<float>(width_)), (row + 1) * kSize);
  }
}

}  // namespace lv
