/*
 * Runs the shows layer's surfaces against a monitor list held in memory, with real OpenGL contexts
 * from surfaceless EGL. A test sets the list on the platform; each surface made from it enters
 * itself in the platform's list of surfaces and leaves it when destroyed, so the platform must
 * outlive its surfaces. A surface keeps a copy of its monitor and sees later changes only when
 * Follow looks the monitor up again by id.
 */
#include "fake_platform.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <algorithm>
#include <utility>

#include "base/errors.h"

namespace lv::test {

namespace {

// An OpenGL context with no surface: the device keeps its screen image itself.
class SurfacelessContext final : public GlContext {
 public:
  SurfacelessContext() {
    // Opened by the first context and shared by all later ones. If the setup throws, the static
    // stays uninitialised and the next construction tries again.
    static const EGLDisplay kDisplay = [] {
      EGLDisplay display =
          eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
      // EGL starts out bound to OpenGL ES, so without eglBindAPI the context made below would not
      // be a desktop OpenGL one.
      if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr) ||
          !eglBindAPI(EGL_OPENGL_API))
        throw GraphicsError("no surfaceless EGL (Mesa) for the tests");
      return display;
    }();
    display_ = kDisplay;
    context_ = eglCreateContext(display_, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, nullptr);
    if (context_ == EGL_NO_CONTEXT) throw GraphicsError("no surfaceless OpenGL context");
  }
  ~SurfacelessContext() override {
    // EGL puts off destroying a context while it is current, so it is released first. Another
    // context that is current stays so.
    if (eglGetCurrentContext() == context_)
      eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display_, context_);
  }

  void MakeCurrent() override {
    if (eglGetCurrentContext() != context_)
      eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_);
  }
  GlProc ProcAddress(const char* name) override { return eglGetProcAddress(name); }
  bool IsWindow() const override { return false; }
  unsigned DefaultFramebuffer() const override { return 0; }
  PixelSize WindowPixels() const override { return {}; }
  int WindowChannelTop() const override { return 0; }
  bool Shows() const override { return true; }
  bool CanPresent() const override { return true; }
  void SwapBuffers() override {}
  bool MayKeepBackBuffer() override { return false; }

 private:
  EGLDisplay display_;
  EGLContext context_;
};

// The copies of a mirror: nothing to draw here, the scene is drawn once on the lead.
class NoCopies final : public Display {
 public:
  void DrawGlowSprite() override {}
  void ClearBackBuffer() override {}
  void PrepareText() override {}
  void StartScene() override {}
  void DrawParticles() override {}
  void ComposeFirstHalf() override {}
  void ComposeSecondHalf() override {}
};

}  // namespace

FakeSurface::FakeSurface(FakePlatform& platform, const Monitor& monitor, SurfaceUse use,
                         std::optional<int> drawScale)
    : platform_(platform), monitor_(monitor), use_(use), drawScale_(drawScale) {
  // Fills in the pixel size and scale; it reads drawScale_, which the initialiser list has set by
  // now.
  Take(monitor);
  platform_.surfaces.push_back(this);
}

FakeSurface::~FakeSurface() { std::erase(platform_.surfaces, this); }

// A window system that scales surfaces: a part drawn at a span's scale has that many pixels
// per layout unit.
void FakeSurface::Take(const Monitor& monitor) {
  monitor_ = monitor;
  scale_ = drawScale_.value_or(monitor.scale);
  // With a draw scale of 2, a monitor of 640 x 360 layout units gives 1280 x 720 pixels, whatever
  // its own pixel size.
  pixels_ = drawScale_
                ? PixelSize{monitor.layoutWidth * *drawScale_, monitor.layoutHeight * *drawScale_}
                : PixelSize{monitor.width, monitor.height};
}

std::unique_ptr<GlContext> FakeSurface::MakeContext() {
  return std::make_unique<SurfacelessContext>();
}

// True only when the pixel size or the scale changed. A monitor that merely moved updates monitor_
// but returns false, and so does one that has left the list, which also marks the surface gone.
bool FakeSurface::Follow() {
  const Monitor* now = platform_.Find(monitor_.id);
  if (!now) {
    gone_ = true;
    return false;
  }
  // Kept for the comparison below, since Take overwrites both.
  const PixelSize pixels = pixels_;
  const int scale = scale_;
  Take(*now);
  return pixels != pixels_ || scale != scale_;
}

void FakePlatform::Set(std::vector<Monitor> monitors) {
  // Changes add up until TakeChange: going from A to B and back to A still counts as one. The
  // comparison must come before the move empties the argument.
  changed_ = changed_ || monitors != monitors_;
  monitors_ = std::move(monitors);
}

// Reading the flag clears it. It starts true, so the first call reports a change even before any
// Set.
bool FakePlatform::TakeChange() { return std::exchange(changed_, false); }

std::unique_ptr<ShowSurface> FakePlatform::MakeSurface(const Monitor& monitor, SurfaceUse use,
                                                       std::optional<int> drawScale) {
  // Thrown before a surface exists, so a failed one never appears in surfaces.
  if (failing.contains(monitor.name)) throw GraphicsError("no surface on " + monitor.name);
  return std::make_unique<FakeSurface>(*this, monitor, use, drawScale);
}

std::unique_ptr<Display> FakePlatform::Mirror(ShowSurface&, GlDevice&,
                                              const std::vector<ShowSurface*>&) {
  if (!mirrors) return nullptr;
  ++mirrorsMade;
  return std::make_unique<NoCopies>();
}

const Monitor* FakePlatform::Find(std::uint64_t id) const {
  const auto found = std::find_if(monitors_.begin(), monitors_.end(),
                                  [&](const Monitor& m) { return m.id == id; });
  // Points into monitors_, so it holds only until the next Set.
  return found == monitors_.end() ? nullptr : &*found;
}

}  // namespace lv::test
