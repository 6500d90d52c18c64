// The device's pictures (gl/argb_image.h) as Qt's and back, for what saves, loads or compares
// them with Qt.
#pragma once

#include <QImage>

#include "gl/argb_image.h"

namespace lv {

// Format_ARGB32 when any pixel is not opaque, else Format_RGB32.
QImage ToQImage(const ArgbImage& image);
ArgbImage FromQImage(const QImage& image);

}  // namespace lv
