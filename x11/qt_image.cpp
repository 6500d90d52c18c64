/*
 * Copies pictures between the two image types, row by row because a QImage has its own line
 * stride.
 */
#include "x11/qt_image.h"

#include <algorithm>

namespace lv {

QImage ToQImage(const ArgbImage& image) {
  // An image without pixels counts as opaque.
  const bool opaque = std::all_of(image.pixels.begin(), image.pixels.end(),
                                  [](std::uint32_t p) { return p >> 24 == 0xFF; });
  QImage out(image.width, image.height, opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32);
  for (int y = 0; y < image.height; ++y)
    std::copy_n(image.pixels.begin() + static_cast<std::ptrdiff_t>(y) * image.width, image.width,
                reinterpret_cast<QRgb*>(out.scanLine(y)));
  return out;
}

ArgbImage FromQImage(const QImage& image) {
  // Brings other source formats to 32 bits with straight alpha, so that the rows can be copied as
  // they are.
  const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
  ArgbImage out(argb.width(), argb.height());
  for (int y = 0; y < out.height; ++y)
    std::copy_n(reinterpret_cast<const QRgb*>(argb.constScanLine(y)), out.width, &out.At(0, y));
  return out;
}

}  // namespace lv
