// The overlay on a high-density screen, in real pixels: the first half of the composition on
// the off-screen device at scale 1 on a 1024 x 400 screen and at scale 2 on the 2048 x 800
// screen of the same physical size. At scale 2 the overlay covers twice the device pixels
// each way, from the same physical place.
#include <gtest/gtest.h>

#include <QImage>
#include <QRect>
#include <memory>

#include "base/random.h"
#include "gl/title_picture.h"
#include "gui_app.h"
#include "render/renderer.h"
#include "sim/scene.h"
#include "support/pixels.h"
#include "x11/qt_gl_context.h"
#include "x11/qt_image.h"

namespace lv {
namespace {

constexpr int kWidth = 1024, kHeight = 400;

// What the copy to the screen shows after the first half of a frame at 1000 ms into the run
// (gauges, full title, camera text), with no particle drawn.
QImage FirstHalf(int scale) {
  test::GuiApp();
  SeededRandom random(3);
  auto scene = std::make_unique<Scene>(random);
  Scene& s = *scene;
  s.screenWidth = static_cast<std::int16_t>(kWidth * scale);
  s.screenHeight = static_cast<std::int16_t>(kHeight * scale);
  s.camYaw = 0;
  s.camDist = 4000;
  s.camMode = 1;
  s.liveCount = 1024;
  s.elapsed = 1000;
  const auto device = CreateOffscreenDevice(s.screenWidth, s.screenHeight);
  device->LoadImage(Surface::kTitleTexture, TitlePicture());
  Renderer renderer(s, *device, scale);
  renderer.ClearBackBuffer();
  renderer.PrepareText();
  renderer.StartScene();
  renderer.ComposeFirstHalf();
  return ToQImage(device->ReadScreen());
}

class OverlayScaleTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ordinary = new QImage(FirstHalf(1));
    dense = new QImage(FirstHalf(2));
  }
  static void TearDownTestSuite() {
    delete ordinary;
    delete dense;
  }
  static QImage* ordinary;
  static QImage* dense;
};
QImage* OverlayScaleTest::ordinary = nullptr;
QImage* OverlayScaleTest::dense = nullptr;

TEST_F(OverlayScaleTest, GaugesAndCountBarAreTheOrdinaryPixelsTwiceEachWay) {
  ASSERT_EQ(test::LitArea(*ordinary, QRect(0, 0, 600, 60)), QRect(0, 0, 514, 45));
  for (int y = 0; y < 90; ++y) {
    for (int x = 0; x < 1028; ++x) {
      ASSERT_EQ(dense->pixel(x, y), ordinary->pixel(x / 2, y / 2))
          << "at (" << x << ", " << y << ")";
    }
  }
  EXPECT_EQ(test::LitArea(*dense, QRect(0, 0, 1200, 120)), QRect(0, 0, 1028, 90));
}

TEST_F(OverlayScaleTest, TheTitleCoversTwiceTheDevicePixelsAtTheTopRight) {
  EXPECT_EQ(test::LitArea(*ordinary, QRect(600, 0, kWidth - 600, 200)),
            QRect(kWidth - 256, 0, 256, 128));
  EXPECT_EQ(test::LitArea(*dense, QRect(1200, 0, 2 * kWidth - 1200, 400)),
            QRect(2 * kWidth - 512, 0, 512, 256));
}

TEST_F(OverlayScaleTest, TheCameraTextIsTwiceAsLargeAtTheSameDistanceFromTheBottom) {
  const QRect once = test::LitArea(*ordinary, QRect(0, kHeight - 40, 200, 40));
  const QRect twice = test::LitArea(*dense, QRect(0, 2 * kHeight - 80, 400, 80));
  ASSERT_FALSE(once.isEmpty());
  ASSERT_FALSE(twice.isEmpty());
  // The face is drawn anew at twice its pixel size, not blown up: whole pixels may differ.
  EXPECT_NEAR(twice.width(), 2 * once.width(), 4);
  EXPECT_NEAR(twice.height(), 2 * once.height(), 2);
  EXPECT_NEAR(twice.left(), 2 * once.left(), 2);
  EXPECT_NEAR(2 * kHeight - twice.top(), 2 * (kHeight - once.top()), 2);
}

}  // namespace
}  // namespace lv
