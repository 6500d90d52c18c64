// The OpenGL device's context on a Wayland surface: EGL on the connection's display, one
// context and window surface (wl_egl_window) per output's surface, desktop OpenGL as under
// Qt's GLX so that both draw alike. A swap never waits for the display (swap interval 0): the
// surface's frame callbacks pace it instead, a frame going to the screen only once the
// compositor has taken the one before, and an output whose frames stop coming (off, hidden)
// is not drawn on until they come again. Lives on the connection's thread.
#pragma once

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <wayland-egl.h>

#include "gl/gl_context.h"
#include "wayland/saver_surface.h"

namespace lv {

// EGL on the connection: one for all the surfaces. Throws GraphicsError when EGL has no
// OpenGL for it.
class EglDisplay {
 public:
  explicit EglDisplay(wl_display* display);
  ~EglDisplay();
  EglDisplay(const EglDisplay&) = delete;
  EglDisplay& operator=(const EglDisplay&) = delete;

  EGLDisplay Handle() const { return display_; }
  EGLConfig Config() const { return config_; }
  // Whether the config lets a window surface keep its back buffer through a swap.
  bool Preserves() const { return preserves_; }

 private:
  EGLDisplay display_ = EGL_NO_DISPLAY;
  EGLConfig config_ = nullptr;
  bool preserves_ = false;
};

class EglContext final : public GlContext {
 public:
  // On `surface`, of `pixels` device pixels; throws GraphicsError.
  EglContext(EglDisplay& egl, SaverSurface& surface, PixelSize pixels);
  ~EglContext() override;

  // The window's new size, from the next frame on.
  void Resize(PixelSize pixels);
  EGLContext Handle() const { return context_; }
  EGLSurface Surface() const { return eglSurface_; }

  void MakeCurrent() override;
  GlProc ProcAddress(const char* name) override;
  bool IsWindow() const override { return true; }
  unsigned DefaultFramebuffer() const override { return 0; }
  PixelSize WindowPixels() const override { return pixels_; }
  int WindowChannelTop() const override { return channelTop_; }
  bool Shows() const override { return !surface_.Stalled() && !surface_.Gone(); }
  bool CanPresent() const override { return !surface_.FramePending(); }
  void SwapBuffers() override;
  // With EGL_KHR_swap_buffers_with_damage (or EXT), on a surface no mirror copies: one swap that
  // tells the compositor which parts changed (wl_surface.damage_buffer), however many; none, no
  // swap.
  int PartsToPresent() override;
  void PresentParts(const ScreenPart* parts, int count) override;
  bool MayKeepBackBuffer() override;

 private:
  EglDisplay& egl_;
  SaverSurface& surface_;
  PixelSize pixels_;
  wl_egl_window* window_ = nullptr;
  EGLSurface eglSurface_ = EGL_NO_SURFACE;
  EGLContext context_ = EGL_NO_CONTEXT;
  int channelTop_ = 0;
  bool preserved_ = false;
  PFNEGLSWAPBUFFERSWITHDAMAGEKHRPROC swapWithDamage_ = nullptr;
  std::vector<EGLint> damage_;  // x, y, width, height of each part, rows from the bottom
};

}  // namespace lv
