/*
 * Runs a scene with its own random source on one monitor, through its own window, device and
 * renderer. Construction goes from window to device to renderer, and FollowScreen later carries a
 * new screen size to the scene and the device alike.
 */
#include "qt/monitor_show.h"

#include "base/errors.h"
#include "qt/monitor_set.h"
#include "qt/screen_size.h"
#include "qt/title_picture.h"

namespace lv {

MonitorShow::MonitorShow(QScreen& screen, SaverEnding& ending, QtCursorCounter& cursor,
                         std::uint64_t seed, RenderOptions options, EndsOn endsOn)
    : screen_(&screen),
      cursor_(cursor),
      random_(seed),
      scene_(random_),
      window_(ending, endsOn) {
  cursor_.Follow(window_);
  try {
    window_.ShowFullScreen(screen);
    const QSize size = DevicePixelSize(screen);
    // The scene gets its size before the renderer is made on it.
    SetScreenSize(scene_, size.width(), size.height());
    device_ = GlDevice::CreateOnWindow(window_, size.width(), size.height());
    device_->LoadImage(Surface::kTitleTexture, LoadTitlePicture());
    renderer_ = std::make_unique<Renderer>(scene_, *device_,
                                           OverlayScale(screen.devicePixelRatio()), options);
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
  // Scene and device change size together, so that the scene's coordinates keep matching
  // BackBuffer; an unchanged size leaves both alone.
  if (size.width() != device_->Width() || size.height() != device_->Height()) {
    SetScreenSize(scene_, size.width(), size.height());
    device_->Resize(size.width(), size.height());
  }
  renderer_->SetOverlayScale(OverlayScale(screen_->devicePixelRatio()));
}

}  // namespace lv
