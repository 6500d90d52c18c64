/*
 * Narrows a window's pixel size to the 16-bit sides a scene stores, with a range check on each.
 */
#include "qt/screen_size.h"

#include <limits>
#include <string>

#include "base/errors.h"

namespace lv {

namespace {

std::int16_t ScreenSide(int pixels) {
  // The check comes before the cast: 32767 passes, while 32768 would wrap to -32768.
  if (pixels <= 0 || pixels > std::numeric_limits<std::int16_t>::max())
    throw GraphicsError("a screen of " + std::to_string(pixels) + " pixels is not supported");
  return static_cast<std::int16_t>(pixels);
}

}  // namespace

void SetScreenSize(Scene& scene, int width, int height) {
  // Both checked before either is stored.
  const std::int16_t w = ScreenSide(width);
  const std::int16_t h = ScreenSide(height);
  scene.screenWidth = w;
  scene.screenHeight = h;
}

}  // namespace lv
