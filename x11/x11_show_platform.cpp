/*
 * Presents Qt's screens as monitors and puts a full-screen window on the one asked for. The
 * platform numbers a screen when it starts following it; Monitors hands the number out as the id,
 * and MakeSurface finds the screen again by it. Screen signals only mark the set as changed, which
 * the caller collects with TakeChange; a surface catches up with its screen in its own Follow. The
 * platform keeps references to the ending and the cursor counter, so both must outlive it.
 */
#include "x11/x11_show_platform.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <cmath>
#include <utility>

#include "base/errors.h"
#include "render/renderer.h"
#include "x11/mirrored_picture.h"
#include "x11/qt_gl_context.h"
#include "x11/qt_glyph_source.h"

namespace lv {

namespace {

constexpr char kIdProperty[] = "lumivaneMonitor";

// Rounds rather than truncates, as a fractional ratio can put the product just below a whole
// number. A logical width of 1280 at ratio 1.5 gives 1920.
PixelSize DevicePixels(const QScreen& screen) {
  const QSize logical = screen.geometry().size();
  const qreal ratio = screen.devicePixelRatio();
  return PixelSize{static_cast<int>(std::lround(logical.width() * ratio)),
                   static_cast<int>(std::lround(logical.height() * ratio))};
}

class X11Surface final : public ShowSurface {
 public:
  X11Surface(QScreen& screen, SaverEnding& ending, QtCursorCounter& cursor, EndsOn endsOn)
      : screen_(&screen), cursor_(cursor), window_(ending, endsOn) {
    cursor_.Follow(window_);
    try {
      window_.ShowFullScreen(screen);
    } catch (...) {
      // No destructor runs for a surface that did not start.
      cursor_.Forget(window_);
      throw;
    }
    Take();
  }
  // The body runs before window_ is destroyed, so the counter lets go of a window that still
  // exists.
  ~X11Surface() override { cursor_.Forget(window_); }
  X11Surface(const X11Surface&) = delete;
  X11Surface& operator=(const X11Surface&) = delete;

  QWindow& Window() { return window_; }

  PixelSize Pixels() const override { return pixels_; }
  int Scale() const override { return scale_; }
  std::unique_ptr<GlContext> MakeContext() override {
    auto context = QtGlContext::OnWindow(window_);
    window_.AttachDevice();
    return context;
  }
  // Qt keeps a screen's top-left corner in device pixels, its size in logical ones.
  bool Follow() override {
    // A screen that is gone also gives false; Gone reports that case.
    if (!screen_ || (screen_->geometry() == geometry_ && DevicePixels(*screen_) == pixels_ &&
                     OverlayScale(screen_->devicePixelRatio()) == scale_))
      return false;
    // Take comes last: if moving the window throws, the old values stay and the next call tries
    // again.
    window_.FollowScreen(*screen_);
    Take();
    return true;
  }
  bool Gone() const override { return !screen_; }
  void MakeTopmost() override { window_.MakeTopmost(); }
  void Hide() override { window_.hide(); }

 private:
  void Take() {
    geometry_ = screen_->geometry();
    pixels_ = DevicePixels(*screen_);
    scale_ = OverlayScale(screen_->devicePixelRatio());
  }

  // Becomes null when Qt deletes the screen, which Follow and Gone rely on.
  QPointer<QScreen> screen_;
  QtCursorCounter& cursor_;
  FullScreenWindow window_;
  QRect geometry_;
  PixelSize pixels_;
  int scale_ = 1;
};

}  // namespace

X11ShowPlatform::X11ShowPlatform(SaverEnding& ending, QtCursorCounter& cursor, EndsOn endsOn)
    : ending_(ending), cursor_(cursor), endsOn_(endsOn) {
  // Screens that already exist raise no screenAdded, so they are followed here.
  for (QScreen* screen : QGuiApplication::screens()) Follow(screen);
  connect(qApp, &QGuiApplication::screenAdded, this, [this](QScreen* screen) {
    Follow(screen);
    changed_ = true;
  });
  connect(qApp, &QGuiApplication::screenRemoved, this, [this] { changed_ = true; });
}

void X11ShowPlatform::Follow(QScreen* screen) {
  // Ids start at 1, as a missing property reads as 0. They are not reused: a screen that comes
  // back as a new QScreen gets a new one.
  screen->setProperty(kIdProperty, QVariant::fromValue(nextId_++));
  connect(screen, &QScreen::geometryChanged, this, [this] { changed_ = true; });
  // Qt derives the device-pixel ratio from the logical density.
  connect(screen, &QScreen::logicalDotsPerInchChanged, this, [this] { changed_ = true; });
}

std::vector<Monitor> X11ShowPlatform::Monitors() {
  std::vector<Monitor> monitors;
  for (QScreen* screen : QGuiApplication::screens()) {
    const PixelSize pixels = DevicePixels(*screen);
    monitors.push_back(Monitor{screen->property(kIdProperty).value<std::uint64_t>(),
                               screen->name().toStdString(), screen->geometry().x(),
                               screen->geometry().y(), pixels.width, pixels.height, pixels.width,
                               pixels.height, OverlayScale(screen->devicePixelRatio()),
                               screen == QGuiApplication::primaryScreen()});
  }
  return monitors;
}

// Reads and clears in one step, so several changes between two calls count as one. The first call
// returns true, since changed_ starts out true.
bool X11ShowPlatform::TakeChange() { return std::exchange(changed_, false); }

// X11 scales nothing: a window has its screen's pixels whatever the scale a span draws at.
std::unique_ptr<ShowSurface> X11ShowPlatform::MakeSurface(const Monitor& monitor, SurfaceUse,
                                                          std::optional<int>) {
  // The Monitor may be older than the present list of screens, so its id is looked up afresh.
  for (QScreen* screen : QGuiApplication::screens())
    if (screen->property(kIdProperty).value<std::uint64_t>() == monitor.id)
      return std::make_unique<X11Surface>(*screen, ending_, cursor_, endsOn_);
  throw GraphicsError("the screen " + monitor.name + " is gone");
}

GlyphSource& X11ShowPlatform::Glyphs() { return QtGlyphs(); }

std::unique_ptr<Display> X11ShowPlatform::Mirror(ShowSurface& lead, GlDevice&,
                                                 const std::vector<ShowSurface*>& copies) {
  std::vector<QWindow*> windows;
  // The cast is unchecked: the lead and the copies must be surfaces that MakeSurface made.
  for (ShowSurface* copy : copies) windows.push_back(&static_cast<X11Surface*>(copy)->Window());
  return MirroredPicture::OnX11(static_cast<X11Surface&>(lead).Window(), std::move(windows));
}

}  // namespace lv
