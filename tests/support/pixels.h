// Reading screenshots and read-back images (Qt's QImage) in the tests that look at pixels.
#pragma once

#include <QImage>
#include <QRect>
#include <algorithm>

namespace lv::test {

// Both look only at the part of `area` that lies on the image.

// The smallest rectangle holding every pixel of `area` that is not black.
inline QRect LitArea(const QImage& image, QRect area) {
  area &= image.rect();
  QRect lit;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if ((image.pixel(x, y) & 0xFFFFFF) != 0) lit |= QRect(x, y, 1, 1);
  return lit;
}

// How many pixels of `area` have a channel of at least `threshold`.
inline int BrightPixels(const QImage& image, QRect area, int threshold) {
  area &= image.rect();
  int n = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      const QRgb p = image.pixel(x, y);
      n += std::max({qRed(p), qGreen(p), qBlue(p)}) >= threshold;
    }
  }
  return n;
}

}  // namespace lv::test
