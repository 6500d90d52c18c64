// Which parts of BackBuffer the fade of the whole of it can still change.
//
// The fade mixes black in at one alpha: each channel v becomes about v (1 - alpha), rounded,
// never more than v. So a few fades after the last draw every pixel sits where the next fade
// leaves it, at 0 or at a dim value that rounds back to itself, and a fade over it would change
// nothing. The device keeps, for each tile of kSize x kSize pixels, how many fades it has had
// since something was last drawn into it, and draws the fade over the tiles that have had fewer
// than that: on a software rasteriser the fade over every pixel is most of a frame's cost, and
// much of a night sky has long since settled.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "render/graphics_device.h"

namespace lv {

class SettledTiles {
 public:
  static constexpr int kSize = 32;

  // The number of fades at vertex alpha `alpha` (0..255) after which every channel whose values
  // run from 0 to `channelTop` has settled, whatever it started at and whichever way the driver
  // rounds; 0 when no number is sure (alpha 0 or 1 darken too little, a channel of unknown
  // depth) or it would pass 255.
  static int FadesToSettle(int alpha, int channelTop = 255);

  // A surface of width x height pixels, every tile unsettled.
  void Reset(int width, int height);
  // The largest value a channel of the surface holds (255 for 8 bits), or 0 when not known; a
  // deeper channel takes more fades to settle. Every tile is unsettled when it changes.
  void SetChannelTop(int top) {
    if (top == channelTop_) return;
    channelTop_ = top;
    alpha_ = -1;
    UnsettleAll();
  }
  // Every tile unsettled: the surface may have changed in ways not reported.
  void UnsettleAll() { std::fill(fades_.begin(), fades_.end(), std::uint8_t{0}); }
  // Something was drawn over the pixels of [left, right) x [top, bottom).
  void MarkDrawn(int left, int top, int right, int bottom);
  // A quad was drawn: its pixels lie within a pixel of its two triangles, whose part in each row
  // of tiles is marked there (a quad within two rows, its corners' bounding box).
  void MarkDrawn(const Vertex (&quad)[4]);

  // The fade of the whole surface at vertex alpha `alpha`: calls draw(left, top, right, bottom)
  // for each run of tiles along a row that it can still change (all of the surface when the
  // alpha gives no sure count), and counts the fade for them.
  template <class Draw>
  void Fade(int alpha, Draw draw) {
    if (alpha != alpha_) {
      UnsettleAll();
      alpha_ = alpha;
      settleAfter_ = FadesToSettle(alpha, channelTop_);
    }
    if (settleAfter_ == 0) {
      draw(0, 0, width_, height_);
      return;
    }
    const auto settled = static_cast<std::uint8_t>(settleAfter_);
    for (int row = 0; row < rows_; ++row) {
      std::uint8_t* fades = fades_.data() + static_cast<std::size_t>(row) * columns_;
      const int top = row * kSize, bottom = std::min(top + kSize, height_);
      for (int column = 0; column < columns_;) {
        if (fades[column] >= settled) {
          ++column;
          continue;
        }
        const int first = column;
        for (; column < columns_ && fades[column] < settled; ++column) ++fades[column];
        draw(first * kSize, top, std::min(column * kSize, width_), bottom);
      }
    }
  }

 private:
  int width_ = 0, height_ = 0, columns_ = 0, rows_ = 0;
  std::vector<std::uint8_t> fades_;  // fades since the last draw, row by row, up to settleAfter_
  int alpha_ = -1;                   // the alpha that fades_ counts
  int settleAfter_ = 0;
  int channelTop_ = 255;
};

}  // namespace lv
