// The 256 x 256 title picture, compiled into the program as a Qt resource (assets/).
// Throws RuntimeError when the resource is missing, which only a broken build can cause.
#pragma once

#include <QImage>

namespace lv {

inline constexpr int kTitlePictureSize = 256;

QImage LoadTitlePicture();

}  // namespace lv
