/*
 * Starts a saver window, then its OpenGL device, then the renderer, and takes back the cursor
 * registration if a step fails. The renderer draws on the device directly, or through a
 * ViewportDevice when the pane shows a part of a larger scene. FollowScreen later carries a
 * changed screen over to the window, the device and the overlay scale.
 */
#include "qt/monitor_pane.h"

#include "base/errors.h"
#include "gl/title_picture.h"
#include "qt/monitor_set.h"
#include "qt/qt_gl_context.h"
#include "render/screen_size.h"

namespace lv {

MonitorPane::MonitorPane(QScreen& screen, SaverEnding& ending, QtCursorCounter& cursor,
                         Scene& scene, RenderOptions options, EndsOn endsOn,
                         std::optional<QPoint> partAt)
    : screen_(&screen), cursor_(cursor), window_(ending, endsOn) {
  cursor_.Follow(window_);
  try {
    window_.ShowFullScreen(screen);
    const QSize size = DevicePixelSize(screen);
    device_ = CreateDeviceOnWindow(window_, size.width(), size.height());
    device_->LoadImage(Surface::kTitleTexture, TitlePicture());
    GraphicsDevice* drawOn = device_.get();
    if (partAt) {
      part_ = std::make_unique<ViewportDevice>(*device_, partAt->x(), partAt->y(), size.width(),
                                               size.height());
      drawOn = part_.get();
    }
    renderer_ = std::make_unique<Renderer>(scene, *drawOn, OverlayScale(screen.devicePixelRatio()),
                                           options);
  } catch (...) {
    // No destructor runs for a pane that did not start, and the window goes with it.
    cursor_.Forget(window_);
    throw;
  }
  window_.AttachDevice();
}

MonitorPane::~MonitorPane() { cursor_.Forget(window_); }

std::optional<QSize> MonitorPane::FollowScreen() {
  // The QPointer turns null once Qt deletes the screen; the pane then stays as it was.
  if (!screen_) return std::nullopt;
  window_.FollowScreen(*screen_);
  const QSize size = DevicePixelSize(*screen_);
  std::optional<QSize> changed;
  // Compared first, as a resize starts BackBuffer anew in black.
  if (size.width() != device_->Width() || size.height() != device_->Height()) {
    device_->Resize(size.width(), size.height());
    changed = size;
  }
  renderer_->SetOverlayScale(OverlayScale(screen_->devicePixelRatio()));
  return changed;
}

}  // namespace lv
