// The 256 x 256 title picture, built into the library as pixels (assets/title.rgb, made from
// assets/title.png by tools/title/title-pixels.sh), so that every host has it without decoding
// an image.
#pragma once

#include "gl/argb_image.h"

namespace lv {

inline constexpr int kTitlePictureSize = 256;

// Opaque, top row first.
ArgbImage TitlePicture();

}  // namespace lv
