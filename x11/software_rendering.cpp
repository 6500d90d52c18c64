/*
 * Asks the X server, over a short-lived connection of its own, for its extensions and screen size,
 * and sets the rasteriser's thread count from the number of pixels if software drawing is
 * expected.
 */
#include "x11/software_rendering.h"

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace lv {

namespace {

bool HasExtension(xcb_connection_t* c, const char* name) {
  const xcb_query_extension_cookie_t cookie =
      xcb_query_extension(c, static_cast<std::uint16_t>(std::strlen(name)), name);
  // The reply is the caller's to free; a null one, after an error, counts as the extension being
  // absent.
  xcb_query_extension_reply_t* reply = xcb_query_extension_reply(c, cookie, nullptr);
  const bool present = reply && reply->present;
  std::free(reply);
  return present;
}

}  // namespace

void SizeSoftwareRasterizer() {
  if (std::getenv("LP_NUM_THREADS") || OtherGalliumDriverAsked()) return;
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c)) {
    xcb_disconnect(c);
    return;
  }
  const bool software =
      SoftwareRenderingAsked() || (!HasExtension(c, "DRI3") && !HasExtension(c, "DRI2"));
  // The root window spans every monitor of the X screen: the saver covers them all.
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  // The screen data belongs to the connection, so it is read before the disconnect.
  const long long pixels = screen ? 1LL * screen->width_in_pixels * screen->height_in_pixels : 0;
  xcb_disconnect(c);
  if (software) SetSoftwareRasterizerThreads(pixels);
}

}  // namespace lv
