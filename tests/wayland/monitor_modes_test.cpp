// The monitor modes of the flag mode's full screen on a real headless sway with two outputs side
// by side (sway places HEADLESS-2 right of HEADLESS-1): one sky spanning both, one picture
// mirrored on both, the show on the first output with the other black. Looked at whole, with
// grim's picture of the layout, so both outputs come from the same moment.
#include <gtest/gtest.h>

#include <QColor>
#include <algorithm>
#include <chrono>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "wayland_run.h"

namespace lv {
namespace {

// A failure bound only: every wait ends once what it waits for is there.
constexpr auto kShown = std::chrono::seconds(60);

// Brighter than sway's bare background (63 a channel) too.
bool Bright(QRgb p) { return std::max({qRed(p), qGreen(p), qBlue(p)}) >= 96; }

class WaylandMonitorModes : public WaylandRun {
 protected:
  // Sway on outputs of `modes`, every one there before the saver starts, which the test then
  // starts with `flags` and waits for until it covers the first output.
  std::unique_ptr<test::Program> StartOnOutputs(const std::vector<std::string>& modes,
                                                const test::Argv& flags) {
    StartSway(modes);
    if (HasFatalFailure()) return nullptr;
    for (std::size_t i = 1; i < modes.size(); ++i) EXPECT_TRUE(sessionCompositor->CreateOutput());
    const auto bareShot = sessionCompositor->Screenshot("HEADLESS-1");
    EXPECT_TRUE(bareShot);
    if (!bareShot) return nullptr;
    bare = Bare(*bareShot);
    auto saver = StartSaver(flags);
    EXPECT_TRUE(test::WaitUntil(
        [&] { return Lit(sessionCompositor->Screenshot("HEADLESS-1"), bare); }, kLit))
        << saver->Err().substr(0, 2000);
    return saver;
  }

  void Stop(test::Program& saver) {
    EXPECT_EQ(Quit().status, 0);
    EXPECT_EQ(saver.WaitExit(kEnd), -SIGTERM);
  }

  QRgb bare = 0;
};

// A burst lying across the seam is lit on both sides of it, row by row; an output that comes
// during the show joins the sky.
TEST_F(WaylandMonitorModes, SpanMakesOneSkyWhoseHalvesContinueEachOther) {
  const auto saver = StartOnOutputs({"640x480", "640x480"}, {"--monitors", "span", "--seed", "3"});
  ASSERT_TRUE(saver);

  int either = 0, both = 0;
  const bool crossed = test::WaitUntil(
      [&] {
        const auto shot = sessionCompositor->Screenshot();
        if (!shot || shot->width() != 1280) return false;
        either = both = 0;
        for (int y = 100; y < 460; ++y) {
          const bool left = Bright(shot->pixel(639, y)), right = Bright(shot->pixel(640, y));
          either += left || right;
          both += left && right;
        }
        return either >= 30 && both * 10 >= either * 8;
      },
      kShown);
  std::cout << "rows lit by the seam: " << either << ", on both sides " << both << '\n';
  EXPECT_TRUE(crossed) << "no burst lit both sides of the seam alike; "
                       << saver->Err().substr(0, 2000);

  ASSERT_TRUE(sessionCompositor->CreateOutput());
  EXPECT_TRUE(
      test::WaitUntil([&] { return Lit(sessionCompositor->Screenshot("HEADLESS-3"), bare); }, kLit))
      << "the output that came later is not in the sky";
  Stop(*saver);
}

struct MirrorCase {
  const char* copyMode;  // of HEADLESS-2; HEADLESS-1 is the lead at 640 x 480
  QRect picture;         // where the lead's picture lies on the copy, in its pixels
};

// Whether `shown` lights what `expected` lights: at least 80 percent of the pixels bright in
// `expected`, and some at all.
bool LightsAlike(const QImage& shown, const QImage& expected) {
  int bright = 0, matched = 0;
  for (int y = 0; y < expected.height(); ++y)
    for (int x = 0; x < expected.width(); ++x) {
      if (!Bright(expected.pixel(x, y))) continue;
      ++bright;
      matched += std::max({qRed(shown.pixel(x, y)), qGreen(shown.pixel(x, y)),
                           qBlue(shown.pixel(x, y))}) >= 24;
    }
  return bright >= 100 && matched * 10 >= bright * 8;
}

// The same size: the copy pixel for pixel; another shape: the picture fitted and centred, black
// beside it.
TEST_F(WaylandMonitorModes, MirrorCopiesTheFirstOutputsPictureToTheOther) {
  for (const MirrorCase c : {MirrorCase{"640x480", QRect(0, 0, 640, 480)},
                             MirrorCase{"640x360", QRect(80, 0, 480, 360)}}) {
    SCOPED_TRACE(c.copyMode);
    const auto saver = StartOnOutputs({"640x480", c.copyMode}, {"--monitors", "mirror"});
    ASSERT_TRUE(saver);
    int lit = 0;
    const bool same = test::WaitUntil(
        [&] {
          const auto shot = sessionCompositor->Screenshot();
          if (!shot || shot->width() != 1280) return false;
          const QImage lead = shot->copy(0, 0, 640, 480);
          const QImage copy = shot->copy(640, 0, 640, c.picture.bottom() + 1);
          lit = test::BrightPixels(lead, QRect(0, 100, 640, 350), 64);
          if (lit < 200) return false;
          const QImage shown = copy.copy(c.picture);
          if (c.picture.size() == lead.size()) return shown == lead;
          const QImage fitted =
              lead.scaled(c.picture.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
          return test::LitArea(copy, QRect(0, 0, c.picture.left(), copy.height())) == QRect() &&
                 test::LitArea(copy, QRect(c.picture.right() + 1, 0, c.picture.left(),
                                           copy.height())) == QRect() &&
                 LightsAlike(shown, fitted);
        },
        kShown);
    EXPECT_TRUE(same) << "the copy differs; bright pixels on the lead: " << lit << "; "
                      << saver->Err().substr(0, 2000);
    Stop(*saver);
    sessionCompositor.reset();
  }
}

TEST_F(WaylandMonitorModes, PrimaryLeavesTheOtherOutputBlack) {
  const auto saver = StartOnOutputs({"640x480", "640x480"}, {"--monitors", "primary"});
  ASSERT_TRUE(saver);
  // Every picture until the first output shows fireworks has the other black.
  int lit = 0;
  QPoint notBlack(-1, -1);
  test::WaitUntil(
      [&] {
        const auto shot = sessionCompositor->Screenshot();
        if (!shot || shot->width() != 1280) return false;
        lit = test::BrightPixels(*shot, QRect(0, 100, 640, 350), 64);
        for (int y = 0; y < 480; y += 7)
          for (int x = 640; x < 1280; x += 7)
            if ((shot->pixel(x, y) & 0xFFFFFF) != 0) notBlack = QPoint(x, y);
        return notBlack.x() >= 0 || lit >= 200;
      },
      kShown);
  EXPECT_LT(notBlack.x(), 0) << "HEADLESS-2 not black at " << notBlack.x() << "," << notBlack.y();
  EXPECT_GE(lit, 200) << "no fireworks on the first output; " << saver->Err().substr(0, 2000);
  Stop(*saver);
}

}  // namespace
}  // namespace lv
