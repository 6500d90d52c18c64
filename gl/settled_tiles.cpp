#include "gl/settled_tiles.h"

#include <cmath>

namespace lv {

int DrawnLight::Brightest(std::uint32_t rgb) {
  return static_cast<int>(std::max({(rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF}));
}

// Within a triangle the colour is a mix of its corners', so no more than their brightest.
DrawnLight DrawnLight::OfQuad(const Vertex (&quad)[4], BlendMode mode) {
  int level = 0, alpha = 0;
  for (const Vertex& v : quad) {
    level = std::max(level, Brightest(v.colour));
    alpha = std::max(alpha, static_cast<int>(v.colour >> 24));
  }
  // Nothing mixed in, nothing added: the pixels stay as they were.
  if (alpha == 0) return {kAdds, 0};
  if (mode == BlendMode::kMixing) return {kMixes, level};
  return {kAdds, (level * alpha + 254) / 255};
}

// llvmpipe multiplies two 8-bit values as p = x y, (p + (p >> 8) + 128) >> 8; the black it
// mixes in adds nothing.
int SettledTiles::LlvmpipeFade(int v, int alpha) {
  const int p = v * (255 - alpha);
  return (p + (p >> 8) + 128) >> 8;
}

void SettledTiles::SetChannels(int top, FadeRounding rounding) {
  if (top == channelTop_ && rounding == rounding_) return;
  channelTop_ = top;
  rounding_ = rounding;
  alpha_ = -1;
  UnsettleAll();
}

// A bound b of the channels a fade can change: each of them, v <= b, goes to f(v) <= v, and
// unless f leaves it as it is, to f(v) < v. So with the largest f(w) for w <= b as its next
// bound, the fade has changed none of them at or below the largest value up to which f leaves
// every value as it is (still_). Exactly when f is known (llvmpipe's 8 bits); otherwise from
// f(v) < c v + 1 with c = 1 - (alpha - 1) / 256, under which f leaves only values below
// 1 / (1 - c) as they are, and every bound has to come down to 0.
void SettledTiles::UseAlpha(int alpha) {
  // What the last alpha left as it was, this one may change.
  if (alpha_ >= 0)
    for (std::uint16_t& bound : bounds_)
      bound = std::max(bound, static_cast<std::uint16_t>(fixedTop_));
  alpha_ = alpha;
  const int top = Top();
  next_.assign(static_cast<std::size_t>(top) + 1, 0);
  if (rounding_ == FadeRounding::kLlvmpipe && channelTop_ == 255) {
    still_ = -1;
    fixedTop_ = 0;
    int highest = 0;
    for (int v = 0; v <= top; ++v) {
      const int faded = LlvmpipeFade(v, alpha);
      if (faded == v) fixedTop_ = v;
      if (faded == v && still_ == v - 1) still_ = v;
      highest = std::max(highest, faded);
      next_[static_cast<std::size_t>(v)] = static_cast<std::uint16_t>(highest);
    }
    return;
  }
  still_ = 0;
  fixedTop_ = alpha >= 2 ? std::min(top, (256 + alpha - 2) / (alpha - 1) - 1) : top;
  for (int v = 1; v <= top; ++v) {
    const int below = ((257 - alpha) * v + 255) / 256;  // the largest whole number < c v + 1
    next_[static_cast<std::size_t>(v)] = static_cast<std::uint16_t>(std::min(v - 1, below));
  }
}

void SettledTiles::Raise(std::uint16_t& bound, DrawnLight light) const {
  const int top = Top();
  const int level = top == 255 ? light.level : (light.level * top + 254) / 255;
  int raised = bound;
  switch (light.kind) {
    case DrawnLight::kSets:
      raised = std::max(raised, level);
      break;
    case DrawnLight::kMixes:
      raised = std::max({raised, level, fixedTop_});
      break;
    case DrawnLight::kAdds:
      if (level > 0) raised = std::max(raised, std::min(top, std::max(raised, fixedTop_) + level));
      break;
  }
  bound = static_cast<std::uint16_t>(raised);
}

void SettledTiles::Reset(int width, int height) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  columns_ = (width_ + kSize - 1) / kSize;
  rows_ = (height_ + kSize - 1) / kSize;
  bounds_.assign(static_cast<std::size_t>(columns_) * rows_, Top());
  changed_.assign(bounds_.size(), 1);
}

void SettledTiles::MarkDrawn(int left, int top, int right, int bottom, DrawnLight light) {
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, width_);
  bottom = std::min(bottom, height_);
  if (left >= right || top >= bottom) return;
  const int firstColumn = left / kSize, lastColumn = (right - 1) / kSize;
  for (int row = top / kSize; row <= (bottom - 1) / kSize; ++row) {
    std::uint16_t* bounds = bounds_.data() + static_cast<std::size_t>(row) * columns_;
    std::uint8_t* changed = changed_.data() + static_cast<std::size_t>(row) * columns_;
    for (int column = firstColumn; column <= lastColumn; ++column) {
      Raise(bounds[column], light);
      changed[column] = 1;
    }
  }
}

bool SettledTiles::IsRunAt(int row, int first, int end) const {
  const std::uint8_t* changed = ChangedRow(row);
  if ((first > 0 && changed[first - 1]) || (end < columns_ && changed[end])) return false;
  return std::all_of(changed + first, changed + end, [](std::uint8_t c) { return c != 0; });
}

int SettledTiles::CountRuns() const {
  int runs = 0;
  ForEachRun([&](int, int, int, int) { ++runs; });
  return runs;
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

void SettledTiles::MarkDrawn(const Vertex (&quad)[4], DrawnLight light) {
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
    MarkDrawn(left, top, right, bottom, light);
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
              pixel(std::ceil(hi) + 1, static_cast<float>(width_)), (row + 1) * kSize, light);
  }
}

}  // namespace lv
