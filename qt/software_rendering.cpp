#include "qt/software_rendering.h"

#include <xcb/xcb.h>

#include <QByteArray>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace lv {

namespace {

// The screen one llvmpipe thread keeps up with at the saver's default tick (30 ms): on a 2.4 GHz
// core one thread draws a 1920 x 1080 show at the full 33 frames a second, while 3840 x 2160
// needs four; every further thread costs CPU time of its own at every frame.
constexpr long long kPixelsPerThread = 1920LL * 1080;

bool Set(const char* name) {
  const char* value = std::getenv(name);
  return value && *value && std::strcmp(value, "0") != 0 && std::strcmp(value, "false") != 0;
}

bool HasExtension(xcb_connection_t* c, const char* name) {
  const xcb_query_extension_cookie_t cookie =
      xcb_query_extension(c, static_cast<std::uint16_t>(std::strlen(name)), name);
  // The reply is allocated by xcb and has to be freed here; it is null on an error, which counts
  // as absent.
  xcb_query_extension_reply_t* reply = xcb_query_extension_reply(c, cookie, nullptr);
  const bool present = reply && reply->present;
  std::free(reply);
  return present;
}

}  // namespace

int SoftwareRasterizerThreads(long long pixels, int cores) {
  const long long wanted = (pixels + kPixelsPerThread - 1) / kPixelsPerThread;
  return static_cast<int>(std::clamp<long long>(wanted, 1, std::max(cores, 1)));
}

void SizeSoftwareRasterizer() {
  if (std::getenv("LP_NUM_THREADS")) return;
  const char* driver = std::getenv("GALLIUM_DRIVER");
  if (driver && *driver && std::strcmp(driver, "llvmpipe") != 0) return;
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c)) {
    xcb_disconnect(c);
    return;
  }
  const bool software = Set("LIBGL_ALWAYS_SOFTWARE") || (driver && *driver) ||
                        (!HasExtension(c, "DRI3") && !HasExtension(c, "DRI2"));
  // The root window spans every monitor of the X screen: the saver covers them all.
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  const long long pixels = screen ? 1LL * screen->width_in_pixels * screen->height_in_pixels : 0;
  xcb_disconnect(c);
  if (!software || pixels <= 0) return;
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  setenv("LP_NUM_THREADS", std::to_string(SoftwareRasterizerThreads(pixels, cores)).c_str(), 0);
}

bool KeepsBackBufferOnSwap(QOpenGLContext& context) {
#if QT_CONFIG(xcb_glx_plugin)
  if (!context.nativeInterface<QNativeInterface::QGLXContext>()) return false;
  const auto* renderer =
      reinterpret_cast<const char*>(context.functions()->glGetString(GL_RENDERER));
  const QByteArray name(renderer ? renderer : "");
  return name.startsWith("llvmpipe") || name.startsWith("softpipe");
#else
  (void)context;
  return false;
#endif
}

}  // namespace lv
