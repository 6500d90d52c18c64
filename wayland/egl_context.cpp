#include "wayland/egl_context.h"

#include <EGL/eglext.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/errors.h"
#include "gl/settled_tiles.h"
#include "gl/software_renderer.h"

namespace lv {

namespace {

[[noreturn]] void Fail(const std::string& what) {
  char code[16];
  std::snprintf(code, sizeof code, "0x%04X", static_cast<unsigned>(eglGetError()));
  throw GraphicsError(what + " (EGL error " + code + ")");
}

// An 8-bit RGBA window config for desktop OpenGL, keeping the back buffer through a swap where
// the driver offers that; no depth or stencil, as under Qt. The device writes alpha 1 alone
// (the surface says it is opaque), and with Mesa's software rasteriser an RGBA buffer costs
// both the saver and the compositor far less per frame than an RGBX one.
bool ChooseConfig(EGLDisplay display, bool preserved, EGLConfig& config) {
  const EGLint attributes[] = {EGL_SURFACE_TYPE,
                               EGL_WINDOW_BIT | (preserved ? EGL_SWAP_BEHAVIOR_PRESERVED_BIT : 0),
                               EGL_RENDERABLE_TYPE,
                               EGL_OPENGL_BIT,
                               EGL_RED_SIZE,
                               8,
                               EGL_GREEN_SIZE,
                               8,
                               EGL_BLUE_SIZE,
                               8,
                               EGL_ALPHA_SIZE,
                               8,
                               EGL_DEPTH_SIZE,
                               0,
                               EGL_STENCIL_SIZE,
                               0,
                               EGL_NONE};
  EGLint found = 0;
  return eglChooseConfig(display, attributes, &config, 1, &found) && found == 1;
}

}  // namespace

EglDisplay::EglDisplay(wl_display* display) {
  display_ = eglGetPlatformDisplay(EGL_PLATFORM_WAYLAND_KHR, display, nullptr);
  if (display_ == EGL_NO_DISPLAY || !eglInitialize(display_, nullptr, nullptr))
    Fail("no EGL on this Wayland display (is Mesa's EGL installed?)");
  if (!eglBindAPI(EGL_OPENGL_API)) Fail("EGL has no desktop OpenGL here");
  preserves_ = ChooseConfig(display_, true, config_);
  if (!preserves_ && !ChooseConfig(display_, false, config_))
    Fail("EGL has no 8-bit RGBA window config for OpenGL");
}

EglDisplay::~EglDisplay() { eglTerminate(display_); }

EglContext::EglContext(EglDisplay& egl, SaverSurface& surface, PixelSize pixels)
    : egl_(egl), surface_(surface), pixels_(pixels) {
  window_ = wl_egl_window_create(surface.WlSurface(), pixels.width, pixels.height);
  if (!window_) throw GraphicsError("no EGL window on the Wayland surface");
  eglSurface_ = eglCreatePlatformWindowSurface(egl.Handle(), egl.Config(), window_, nullptr);
  if (eglSurface_ == EGL_NO_SURFACE) Fail("no EGL surface on the Wayland surface");
  context_ = eglCreateContext(egl.Handle(), egl.Config(), EGL_NO_CONTEXT, nullptr);
  if (context_ == EGL_NO_CONTEXT) Fail("no OpenGL context (is an OpenGL driver installed?)");
  MakeCurrent();
  // The frame callbacks pace the swaps; a swap that waited for the display would hold every
  // other output's show.
  eglSwapInterval(egl.Handle(), 0);
  preserved_ = egl.Preserves() &&
               eglSurfaceAttrib(egl.Handle(), eglSurface_, EGL_SWAP_BEHAVIOR, EGL_BUFFER_PRESERVED);
  EGLint bits[3] = {};
  eglGetConfigAttrib(egl.Handle(), egl.Config(), EGL_RED_SIZE, &bits[0]);
  eglGetConfigAttrib(egl.Handle(), egl.Config(), EGL_GREEN_SIZE, &bits[1]);
  eglGetConfigAttrib(egl.Handle(), egl.Config(), EGL_BLUE_SIZE, &bits[2]);
  const EGLint top = std::max({bits[0], bits[1], bits[2]});
  channelTop_ = top > 0 && top < 31 ? (1 << top) - 1 : 0;
  const char* extensions = eglQueryString(egl.Handle(), EGL_EXTENSIONS);
  for (const char* name :
       {"EGL_KHR_swap_buffers_with_damage", "EGL_EXT_swap_buffers_with_damage"}) {
    if (!extensions || !std::strstr(extensions, name)) continue;
    const bool khr = name[4] == 'K';
    swapWithDamage_ = reinterpret_cast<PFNEGLSWAPBUFFERSWITHDAMAGEKHRPROC>(
        eglGetProcAddress(khr ? "eglSwapBuffersWithDamageKHR" : "eglSwapBuffersWithDamageEXT"));
    if (swapWithDamage_) break;
  }
}

EglContext::~EglContext() {
  if (eglGetCurrentContext() == context_)
    eglMakeCurrent(egl_.Handle(), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  if (context_ != EGL_NO_CONTEXT) eglDestroyContext(egl_.Handle(), context_);
  if (eglSurface_ != EGL_NO_SURFACE) eglDestroySurface(egl_.Handle(), eglSurface_);
  if (window_) wl_egl_window_destroy(window_);
}

void EglContext::Resize(PixelSize pixels) {
  pixels_ = pixels;
  wl_egl_window_resize(window_, pixels.width, pixels.height, 0, 0);
}

void EglContext::MakeCurrent() {
  if (eglGetCurrentContext() == context_ && eglGetCurrentSurface(EGL_DRAW) == eglSurface_) return;
  if (!eglMakeCurrent(egl_.Handle(), eglSurface_, eglSurface_, context_))
    Fail("the OpenGL context cannot be made current");
}

GlProc EglContext::ProcAddress(const char* name) { return eglGetProcAddress(name); }

// The back buffer holds the whole frame now, whether it is BackBuffer itself or its copy.
void EglContext::SwapBuffers() {
  surface_.RequestFrame();
  if (!eglSwapBuffers(egl_.Handle(), eglSurface_)) Fail("the swap to the screen failed");
}

int EglContext::PartsToPresent() { return swapWithDamage_ ? SettledTiles::kMaxParts : 0; }

void EglContext::PresentParts(const ScreenPart* parts, int count) {
  if (count == 0) return;
  damage_.clear();
  for (int i = 0; i < count; ++i) {
    const ScreenPart& r = parts[i];
    damage_.insert(damage_.end(),
                   {r.left, pixels_.height - r.bottom, r.right - r.left, r.bottom - r.top});
  }
  surface_.RequestFrame();
  if (!swapWithDamage_(egl_.Handle(), eglSurface_, damage_.data(), count))
    Fail("the swap to the screen failed");
}

// Other drivers than Mesa's software rasteriser keep the back buffer only when asked to.
bool EglContext::MayKeepBackBuffer() { return preserved_ || DrawsInSoftware(*this); }

}  // namespace lv
