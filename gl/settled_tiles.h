// Which parts of BackBuffer the fade of the whole of it can still change.
//
// The fade mixes black in at one alpha: each channel v becomes f(v) <= v. The values f leaves
// as they are are the dim ones, from 0 up to some value; above that each fade takes v down, and
// a few fades after the last draw every pixel sits where the next fade leaves it. The device
// keeps, for each tile of kSize x kSize pixels, a bound on the channels there that a fade can
// still change, raised by the light of each draw into it and lowered by each fade as the fade
// lowers such a channel; the fade is drawn only over the tiles whose bound it can still lower.
// On a software rasteriser the fade over every pixel is most of a frame's cost, much of a night
// sky has long since settled, and where only something dim was drawn it settles within a few
// fades.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "render/graphics_device.h"

namespace lv {

// How the driver rounds the fade of a channel.
enum class FadeRounding {
  // Any way at all: all that is sure is f(v) <= v and f(v) < v (1 - (alpha - 1) / 256) + 1,
  // whether the driver takes alpha as alpha / 255 or alpha / 256.
  kAny,
  // Mesa's llvmpipe on 8-bit channels, exactly: LlvmpipeFade.
  kLlvmpipe,
};

// What a draw may leave in the pixels it covers: each channel set to at most `level` (kSets),
// mixed towards one of at most `level` (kMixes: no more than the larger of the two), or raised
// by at most `level` (kAdds), levels in 8 bits.
struct DrawnLight {
  enum Kind : std::uint8_t { kSets, kMixes, kAdds };
  Kind kind = kSets;
  int level = 255;

  static DrawnLight Set(std::uint32_t rgb) { return {kSets, Brightest(rgb)}; }
  // Text: premultiplied glyphs, which mix their colour in by their coverage.
  static DrawnLight Mix(std::uint32_t rgb) { return {kMixes, Brightest(rgb)}; }
  // A quad: its colour (times a texel of at most 1) at its alpha, in mode `mode`.
  static DrawnLight OfQuad(const Vertex (&quad)[4], BlendMode mode);
  static int Brightest(std::uint32_t rgb);
};

class SettledTiles {
 public:
  static constexpr int kSize = 32;

  // One fade of a channel of 8 bits at vertex alpha `alpha` on llvmpipe, which blends in 8-bit
  // fixed point: v (255 - alpha) / 255 as its rounded multiply works it out.
  static int LlvmpipeFade(int v, int alpha);

  // A surface of width x height pixels, every tile unsettled.
  void Reset(int width, int height);
  // The largest value a channel of the surface holds (255 for 8 bits), or 0 when not known, and
  // how the driver rounds the fade. Every tile is unsettled when either changes.
  void SetChannels(int top, FadeRounding rounding);
  // Every tile unsettled and changed: the surface may have changed in ways not reported.
  void UnsettleAll() {
    std::fill(bounds_.begin(), bounds_.end(), Top());
    std::fill(changed_.begin(), changed_.end(), std::uint8_t{1});
  }
  // Something was drawn over the pixels of [left, right) x [top, bottom).
  void MarkDrawn(int left, int top, int right, int bottom, DrawnLight light);
  // A quad was drawn: its pixels lie within a pixel of its two triangles, whose part in each row
  // of tiles is marked there (a quad within two rows, its corners' bounding box).
  void MarkDrawn(const Vertex (&quad)[4], DrawnLight light);

  // The fade of the whole surface at vertex alpha `alpha`: calls draw(left, top, right, bottom)
  // for each run of tiles along a row that it can still change (all of the surface when the
  // depth of a channel is not known), and counts the fade for them.
  template <class Draw>
  void Fade(int alpha, Draw draw) {
    if (alpha != alpha_) UseAlpha(alpha);
    if (channelTop_ < 1) {
      fadedTiles_ += bounds_.size();
      draw(0, 0, width_, height_);
      return;
    }
    for (int row = 0; row < rows_; ++row) {
      std::uint16_t* bounds = bounds_.data() + static_cast<std::size_t>(row) * columns_;
      const int top = row * kSize, bottom = std::min(top + kSize, height_);
      for (int column = 0; column < columns_;) {
        if (bounds[column] <= still_) {
          ++column;
          continue;
        }
        const int first = column;
        std::uint8_t* changed = changed_.data() + static_cast<std::size_t>(row) * columns_;
        for (; column < columns_ && bounds[column] > still_; ++column) {
          bounds[column] = next_[bounds[column]];
          changed[column] = 1;
        }
        fadedTiles_ += static_cast<unsigned>(column - first);
        draw(first * kSize, top, std::min(column * kSize, width_), bottom);
      }
    }
  }

  // The parts of the surface that draws or fades may have changed since the last call, as at most
  // `most` (1..kMaxParts) rectangles: calls take(left, top, right, bottom) for each, in pixels,
  // then counts every tile unchanged. Tiles next to each other along a row, and runs of the same
  // columns in rows one under another, make one rectangle; where that gives too many, each band
  // of a few rows makes one, from the first changed column in it to the last.
  static constexpr int kMaxParts = 64;
  template <class Take>
  void TakeChanged(int most, Take take) {
    most = std::clamp(most, 1, kMaxParts);
    if (CountRuns() <= most)
      ForEachRun(take);
    else
      ForEachBand(most, take);
    ForgetChanged();
  }
  // Whether anything changed since changes were last taken or forgotten.
  bool AnyChanged() const {
    return std::any_of(changed_.begin(), changed_.end(), [](std::uint8_t c) { return c != 0; });
  }
  void ForgetChanged() { std::fill(changed_.begin(), changed_.end(), std::uint8_t{0}); }

  // The tiles faded so far, each fade of one tile counted once.
  std::uint64_t FadedTiles() const { return fadedTiles_; }
  int TileCount() const { return static_cast<int>(bounds_.size()); }

 private:
  std::uint16_t Top() const { return static_cast<std::uint16_t>(std::max(channelTop_, 1)); }
  void UseAlpha(int alpha);
  void Raise(std::uint16_t& bound, DrawnLight light) const;
  const std::uint8_t* ChangedRow(int row) const {
    return changed_.data() + static_cast<std::size_t>(row) * columns_;
  }
  // The rectangles of changed tiles: runs along a row, a run continued by the same columns in the
  // rows below it one rectangle.
  int CountRuns() const;
  template <class Take>
  void ForEachRun(Take take) const {
    for (int row = 0; row < rows_; ++row) {
      const std::uint8_t* changed = ChangedRow(row);
      for (int column = 0; column < columns_;) {
        if (!changed[column]) {
          ++column;
          continue;
        }
        const int first = column;
        while (column < columns_ && changed[column]) ++column;
        // Taken already as the rectangle that began above.
        if (row > 0 && IsRunAt(row - 1, first, column)) continue;
        int last = row;
        while (last + 1 < rows_ && IsRunAt(last + 1, first, column)) ++last;
        take(first * kSize, row * kSize, std::min(column * kSize, width_),
             std::min((last + 1) * kSize, height_));
      }
    }
  }
  // Whether [first, end) of `row` is a run of changed tiles with none changed either side.
  bool IsRunAt(int row, int first, int end) const;
  template <class Take>
  void ForEachBand(int most, Take take) const {
    const int band = (rows_ + most - 1) / most;
    for (int top = 0; top < rows_; top += band) {
      int left = columns_, right = 0, firstRow = -1, lastRow = -1;
      for (int row = top; row < std::min(top + band, rows_); ++row) {
        const std::uint8_t* changed = ChangedRow(row);
        for (int column = 0; column < columns_; ++column) {
          if (!changed[column]) continue;
          left = std::min(left, column);
          right = std::max(right, column + 1);
          if (firstRow < 0) firstRow = row;
          lastRow = row;
        }
      }
      if (firstRow >= 0)
        take(left * kSize, firstRow * kSize, std::min(right * kSize, width_),
             std::min((lastRow + 1) * kSize, height_));
    }
  }

  int width_ = 0, height_ = 0, columns_ = 0, rows_ = 0;
  // For each tile, row by row: no channel there above it can be changed by a fade, and none
  // that a fade leaves as it is lies above fixedTop_.
  std::vector<std::uint16_t> bounds_;
  std::vector<std::uint8_t> changed_;  // for each tile: drawn or faded since TakeChanged
  int channelTop_ = 255;
  FadeRounding rounding_ = FadeRounding::kAny;
  int alpha_ = -1;  // the alpha the tables below are for
  // A fade takes a bound b of the channels it can change to next_[b]; it changes none of those
  // at or below still_, and leaves none above fixedTop_ as it is.
  std::vector<std::uint16_t> next_;
  int still_ = 0, fixedTop_ = 0;
  std::uint64_t fadedTiles_ = 0;
};

}  // namespace lv
