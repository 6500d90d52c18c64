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

// Widens [lo, hi] (empty while `any` is false) to take in the part of triangle a-b-c whose y lies
// in [top, bottom]: its corners within the band and its edges' crossings of the band's edges.
void WidenBySpanInBand(const Vertex& a, const Vertex& b, const Vertex& c, float top, float bottom,
                       bool& any, float& lo, float& hi) {
  const auto take = [&](float x) {
    lo = any ? std::min(lo, x) : x;
    hi = any ? std::max(hi, x) : x;
    any = true;
  };
  const Vertex* corners[3] = {&a, &b, &c};
  for (int i = 0; i < 3; ++i) {
    const Vertex& p = *corners[i];
    const Vertex& q = *corners[(i + 1) % 3];
    if (p.sy >= top && p.sy <= bottom) take(p.sx);
    for (const float y : {top, bottom}) {
      if ((p.sy < y) != (q.sy < y)) take(p.sx + (q.sx - p.sx) * ((y - p.sy) / (q.sy - p.sy)));
    }
  }
}

// Far enough inside a float's whole numbers that the crossings above stay exact to a pixel.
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
  const bool far = std::max({-minX, maxX, -minY, maxY}) > kSpanLimit;
  if (far || top >= bottom || top / kSize == (bottom - 1) / kSize) {
    MarkDrawn(left, top, right, bottom);
    return;
  }
  // Over several rows of tiles, a slanted streak covers far less than its box: each row takes
  // only the quad's two triangles' extent within the pixel rows it holds, and their margins.
  for (int row = std::max(top, 0) / kSize; row <= (bottom - 1) / kSize; ++row) {
    const auto bandTop = static_cast<float>(row * kSize - 1);
    const auto bandBottom = static_cast<float>((row + 1) * kSize + 1);
    bool any = false;
    float lo = 0, hi = 0;
    WidenBySpanInBand(quad[0], quad[1], quad[2], bandTop, bandBottom, any, lo, hi);
    WidenBySpanInBand(quad[1], quad[2], quad[3], bandTop, bandBottom, any, lo, hi);
    if (!any) continue;
    MarkDrawn(pixel(std::floor(lo) - 1, static_cast<float>(width_)), row * kSize,
              pixel(std::ceil(hi) + 1, static_cast<float>(width_)), (row + 1) * kSize);
  }
}

}  // namespace lv
