#include "qt/monitor_show.h"

#include <limits>
#include <string>

#include "base/errors.h"
#include "qt/monitor_set.h"
#include "qt/title_picture.h"

namespace lv {

namespace {

// The scene keeps the screen's sides as 16-bit numbers.
std::int16_t ScreenSide(int pixels) {
  if (pixels <= 0 || pixels > std::numeric_limits<std::int16_t>::max())
    throw GraphicsError("a screen of " + std::to_string(pixels) + " pixels is not supported");
  return static_cast<std::int16_t>(pixels);
}

}  // namespace

MonitorShow::MonitorShow(QScreen& screen, SaverEnding& ending, QtCursorCounter& cursor,
                         std::uint64_t seed)
    : screen_(&screen), cursor_(cursor), random_(seed), scene_(random_), window_(ending) {
  cursor_.Follow(window_);
  try {
    window_.ShowFullScreen(screen);
    const QSize size = DevicePixelSize(screen);
    scene_.ScreenWidth = ScreenSide(size.width());
    scene_.ScreenHeight = ScreenSide(size.height());
    device_ = GlDevice::CreateOnWindow(window_, size.width(), size.height());
    device_->LoadImage(Surface::TitleTexture, LoadTitlePicture());
    renderer_ =
        std::make_unique<Renderer>(scene_, *device_, OverlayScale(screen.devicePixelRatio()));
  } catch (...) {
    // No destructor runs for a show that did not start, and the window goes with it.
    cursor_.Forget(window_);
    throw;
  }
  window_.AttachDevice();
}

MonitorShow::~MonitorShow() { cursor_.Forget(window_); }

void MonitorShow::FollowScreen() {
  if (!screen_) return;
  window_.FollowScreen(*screen_);
  const QSize size = DevicePixelSize(*screen_);
  if (size.width() != device_->width() || size.height() != device_->height()) {
    const std::int16_t width = ScreenSide(size.width()), height = ScreenSide(size.height());
    device_->Resize(size.width(), size.height());
    scene_.ScreenWidth = width;
    scene_.ScreenHeight = height;
  }
  renderer_->SetOverlayScale(OverlayScale(screen_->devicePixelRatio()));
}

}  // namespace lv
