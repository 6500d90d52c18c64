#include "gl/title_picture.h"

#include <cstddef>
#include <cstdint>

namespace lv {
namespace {

// R, G, B bytes, top row first; gl/CMakeLists.txt writes them out at configure time.
constexpr std::uint8_t kTitleRgb[] = {
#include "title_rgb.inc"
};
static_assert(sizeof kTitleRgb == std::size_t{3} * kTitlePictureSize * kTitlePictureSize,
              "assets/title.rgb is not a 256 x 256 RGB picture");

}  // namespace

ArgbImage TitlePicture() {
  ArgbImage image(kTitlePictureSize, kTitlePictureSize);
  for (std::size_t i = 0; i < image.pixels.size(); ++i) {
    const std::uint8_t* p = kTitleRgb + 3 * i;
    image.pixels[i] = 0xFF000000u | std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2];
  }
  return image;
}

}  // namespace lv
