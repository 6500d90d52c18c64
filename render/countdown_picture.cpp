/*
 * Draws the countdown over a frame: the seconds left with a shrinking gauge while counting, then a
 * greeting, with the year beneath it at new year. Draw picks the picture from the scene's phase.
 * All text goes through DrawCentredLine, which sets the device's text style and leaves it changed,
 * so Draw puts the overlay's style back at the end. Sizes follow the screen's height, and the
 * numbers are printed into the member buffer text_.
 */
#include "render/countdown_picture.h"

#include <algorithm>
#include <cstdio>

#include "render/overlay_style.h"

namespace lv {

namespace {

// Line heights as parts of the screen's height.
constexpr int kSecondsPart = 4;
constexpr int kGreetingPart = 10;
// The gauge under the seconds, in pixels of an ordinary-density screen: as tall as the
// overlay's gauges, a third of the width, this far below the number.
constexpr int kGaugeHeight = 10;
constexpr int kGaugeGap = 10;
constexpr int kGaugeWidthPart = 3;
constexpr int kLineHeightAtScale1 = 12;  // the saver's face is 12 pixels at scale 1

constexpr std::string_view kNewYearGreeting = "Happy New Year!";
constexpr std::string_view kGreeting = "Cheers!";

// snprintf returns the length the whole text would have had, so a cut text is limited to the size
// - 1 characters really stored, and a failure (negative) gives an empty view.
std::string_view Printed(char* buffer, std::size_t size, int written) {
  return {buffer, written > 0 ? std::min(static_cast<std::size_t>(written), size - 1) : 0};
}

// Whole-number division: at a height of 1080, part 4 gives 1080 / 4 / 12 = 22 and part 10 gives 9.
// On a low screen the overlay's scale is the floor.
int ScaleForPart(const Scene& s, int part, int overlayScale) {
  return std::max(overlayScale, s.screenHeight / part / kLineHeightAtScale1);
}

}  // namespace

TextExtent DrawCentredLine(const Scene& s, GraphicsDevice& device, std::string_view text,
                           TextStyle style, int middleY) {
  device.SetTextStyle(Surface::kBackBuffer, style);
  TextExtent box = device.MeasureText(text);
  const int room = s.screenWidth * 9 / 10;
  if (box.width > room && style.scale > 1) {
    // Rounded down, but never below 1: at scale 22, a 2000 pixel line with 1728 pixels of room
    // goes to 19. The box is then measured again, since centring and the caller's layout depend on
    // it.
    style.scale = std::max(1, style.scale * room / box.width);
    device.SetTextStyle(Surface::kBackBuffer, style);
    box = device.MeasureText(text);
  }
  const int x = (s.screenWidth - box.width) / 2, y = middleY - box.height / 2;
  // The outline grows with the text: 1 pixel at scale 1, 6 at scale 22.
  const int width = std::max(1, (style.scale + 2) / 4);
  device.SetTextStyle(Surface::kBackBuffer, {kOverlayTextOutline, style.scale});
  // Eight shifted copies form the outline; the text itself must come last to lie on top of them.
  for (const int dy : {-width, 0, width})
    for (const int dx : {-width, 0, width})
      if (dx != 0 || dy != 0) device.DrawText(Surface::kBackBuffer, x + dx, y + dy, text);
  device.SetTextStyle(Surface::kBackBuffer, style);
  device.DrawText(Surface::kBackBuffer, x, y, text);
  return box;
}

void CountdownPicture::Draw(const Scene& s, GraphicsDevice& device, QuadVertices& quad,
                            TextStyle overlay) {
  switch (s.countdown.phase) {
    case CountdownPhase::kNone:
      return;
    case CountdownPhase::kCounting:
      DrawSeconds(s, device, quad, overlay.scale);
      break;
    case CountdownPhase::kFinale:
      DrawGreeting(s, device, overlay.scale);
      break;
  }
  device.SetTextStyle(Surface::kBackBuffer, overlay);
}

void CountdownPicture::DrawSeconds(const Scene& s, GraphicsDevice& device, QuadVertices& quad,
                                   int overlayScale) {
  const int left = s.countdown.secondsLeft;
  const std::string_view text =
      Printed(text_, sizeof text_, std::snprintf(text_, sizeof text_, "%d", left));
  const int middle = s.screenHeight / 2;
  const TextExtent box = DrawCentredLine(
      s, device, text, {kOverlayTextColour, ScaleForPart(s, kSecondsPart, overlayScale)}, middle);

  // Frame, track and fill as the overlay's gauges draw them.
  const double k = overlayScale;
  const double width = static_cast<double>(s.screenWidth) / kGaugeWidthPart;
  const double x1 = (s.screenWidth - width) / 2, x2 = x1 + width;
  // The gauge sits under the text's box, which lies on whole pixels.
  const int textBelowMiddle = box.height / 2;
  const double y1 = middle + textBelowMiddle + kGaugeGap * k, y2 = y1 + kGaugeHeight * k;
  DrawScreenBox(device, quad, x1, y1, x2, y2, kGaugeFrame);
  DrawScreenBox(device, quad, x1 + k, y1 + k, x2 - k, y2 - k, kGaugeTrack);
  const double full = x2 - x1 - 4 * k;
  // The fill is proportional to the seconds left, inside a border of two scaled pixels on each
  // side.
  DrawScreenBox(device, quad, x1 + 2 * k, y1 + 2 * k, x1 + 2 * k + full * left / kCountdownSeconds,
                y2 - 2 * k, kGaugeFill);
}

void CountdownPicture::DrawGreeting(const Scene& s, GraphicsDevice& device, int overlayScale) {
  const TextStyle style{kOverlayTextColour, ScaleForPart(s, kGreetingPart, overlayScale)};
  if (!s.countdown.newYear) {
    DrawCentredLine(s, device, kGreeting, style, s.screenHeight / 2);
    return;
  }
  // The greeting just above the middle, the year twice its size below it.
  const TextExtent line = DrawCentredLine(s, device, kNewYearGreeting, style,
                                          s.screenHeight / 2 - style.scale * kLineHeightAtScale1);
  const std::string_view year =
      Printed(text_, sizeof text_, std::snprintf(text_, sizeof text_, "%d", s.countdown.year));
  // Twice the scale asked for above, even if that line was shrunk to fit; this line is fitted on
  // its own.
  DrawCentredLine(s, device, year, {kOverlayTextColour, 2 * style.scale},
                  s.screenHeight / 2 + line.height);
}

}  // namespace lv
