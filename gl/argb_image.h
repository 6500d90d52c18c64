// A picture in memory, the form in which pixels cross between the OpenGL device and a host:
// width x height pixels, top row first, no padding between rows. Each pixel is one 32-bit word
// 0xAARRGGBB, the order of the device's colours (base/color.h): on a little-endian machine its
// bytes lie B, G, R, A in memory, as in a Windows DIB section or Qt's Format_ARGB32; a canvas's
// ImageData (R, G, B, A bytes) needs its R and B swapped. Alpha is straight, not premultiplied;
// the device reads every image it returns as opaque (alpha 0xFF).
#pragma once

#include <cstdint>
#include <vector>

namespace lv {

struct ArgbImage {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;  // width * height, row y at y * width

  ArgbImage() = default;
  ArgbImage(int w, int h, std::uint32_t fill = 0)
      : width(w),
        height(h),
        pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), fill) {}

  std::uint32_t& At(int x, int y) { return pixels[Index(x, y)]; }
  std::uint32_t At(int x, int y) const { return pixels[Index(x, y)]; }
  bool operator==(const ArgbImage&) const = default;

 private:
  std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
           static_cast<std::size_t>(x);
  }
};

}  // namespace lv
