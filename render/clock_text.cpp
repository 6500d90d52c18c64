#include "render/clock_text.h"

#include <cstdio>

#include "base/numbers.h"

namespace lv {

namespace {
// In pixels of an ordinary-density screen: the camera text's line, this far from the edge.
constexpr int kRise = 20;
constexpr int kMargin = 4;
}  // namespace

void ClockText::Draw(const Scene& s, GraphicsDevice& device, int overlayScale) {
  if (!s.wallTime) return;
  const int written =
      std::snprintf(text_, sizeof text_, "%02d:%02d", s.wallTime->hour, s.wallTime->minute);
  if (written <= 0 || static_cast<std::size_t>(written) >= sizeof text_) return;
  const std::string_view text(text_, static_cast<std::size_t>(written));
  const TextExtent box = device.MeasureText(text);
  device.DrawText(Surface::kBackBuffer, s.screenWidth - box.width - kMargin * overlayScale,
                  s.screenHeight - kRise * overlayScale, text);
}

}  // namespace lv
