/*
 * Has the X server copy the lead window's pixels into the other windows, so that no pixel passes
 * through this process. The constructor makes a graphics context for plain copies and, where
 * RENDER knows the lead's visual, a picture of each window for scaled ones. ComposeFirstHalf then
 * compares sizes in device pixels, window by window, and takes the plain copy or ScaleInto.
 */
#include "x11/mirrored_picture.h"

#include <xcb/render.h>
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "render/fitted_copy.h"

namespace lv {

namespace {

template <class Reply>
using ReplyOf = std::unique_ptr<Reply, decltype(&std::free)>;

// RENDER's picture format of the window's visual; 0 where the server has no RENDER.
xcb_render_pictformat_t FormatOf(xcb_connection_t* connection, xcb_window_t window) {
  const ReplyOf<xcb_get_window_attributes_reply_t> attributes(
      xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window),
                                      nullptr),
      &std::free);
  const ReplyOf<xcb_render_query_pict_formats_reply_t> formats(
      xcb_render_query_pict_formats_reply(connection, xcb_render_query_pict_formats(connection),
                                          nullptr),
      &std::free);
  if (!attributes || !formats) return 0;
  // Formats are listed by screen, depth and visual, so the search walks all three levels until the
  // window's visual id turns up.
  for (auto screen = xcb_render_query_pict_formats_screens_iterator(formats.get()); screen.rem;
       xcb_render_pictscreen_next(&screen)) {
    for (auto depth = xcb_render_pictscreen_depths_iterator(screen.data); depth.rem;
         xcb_render_pictdepth_next(&depth)) {
      for (auto visual = xcb_render_pictdepth_visuals_iterator(depth.data); visual.rem;
           xcb_render_pictvisual_next(&visual))
        if (visual.data->visual == attributes->visual) return visual.data->format;
    }
  }
  return 0;
}

// RENDER's 16.16 fixed point: 1.5 becomes 98304, and what is finer than 1/65536 is cut off.
xcb_render_fixed_t Fixed(double value) { return static_cast<xcb_render_fixed_t>(value * 65536); }

// Qt's sizes are logical while X counts device pixels: 1280 at a ratio of 1.5 gives 1920. A
// fraction is dropped, not rounded.
int DevicePixels(int logical, const QWindow& window) {
  return static_cast<int>(logical * window.devicePixelRatio());
}

}  // namespace

std::unique_ptr<MirroredPicture> MirroredPicture::OnX11(QWindow& lead,
                                                        std::vector<QWindow*> copies) {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (!x11 || !x11->connection()) return nullptr;
  return std::unique_ptr<MirroredPicture>(
      new MirroredPicture(x11->connection(), lead, std::move(copies)));
}

// No exposure events: a part of the lead that cannot be copied is left as it was.
MirroredPicture::MirroredPicture(xcb_connection_t* connection, QWindow& lead,
                                 std::vector<QWindow*> copies)
    : connection_(connection),
      lead_(lead),
      copies_(std::move(copies)),
      gc_(xcb_generate_id(connection)) {
  const std::uint32_t noExposures = 0;
  const auto leadWindow = static_cast<xcb_window_t>(lead_.winId());
  xcb_create_gc(connection_, gc_, leadWindow, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
  const xcb_render_pictformat_t format = FormatOf(connection_, leadWindow);
  // Without a format leadPicture_ stays 0 and copyPictures_ empty, so leadPicture_ must be tested
  // before copyPictures_ is indexed.
  if (!format) return;
  leadPicture_ = xcb_generate_id(connection_);
  xcb_render_create_picture(connection_, leadPicture_, leadWindow, format, 0, nullptr);
  constexpr char kBilinear[] = "bilinear";
  // The filter stays with the source picture, so setting it once serves every later composite.
  xcb_render_set_picture_filter(connection_, leadPicture_, std::strlen(kBilinear), kBilinear, 0,
                                nullptr);
  // The lead's format serves the copies too, which holds only while they share its visual.
  // Pictures are pushed in the order of copies_, so one index fits both.
  for (QWindow* copy : copies_) {
    copyPictures_.push_back(xcb_generate_id(connection_));
    xcb_render_create_picture(connection_, copyPictures_.back(),
                              static_cast<xcb_window_t>(copy->winId()), format, 0, nullptr);
  }
}

MirroredPicture::~MirroredPicture() {
  for (const std::uint32_t picture : copyPictures_) xcb_render_free_picture(connection_, picture);
  if (leadPicture_) xcb_render_free_picture(connection_, leadPicture_);
  xcb_free_gc(connection_, gc_);
  xcb_flush(connection_);
}

// Sent on the connection the lead's copy to the screen went out on, so the server copies the
// picture it has just been given.
void MirroredPicture::ComposeFirstHalf() {
  // Sizes are read anew at each call, so a resized window moves between the plain and the scaled
  // copy by itself.
  const int width = DevicePixels(lead_.width(), lead_);
  const int height = DevicePixels(lead_.height(), lead_);
  for (std::size_t i = 0; i < copies_.size(); ++i) {
    QWindow& copy = *copies_[i];
    const int copyWidth = DevicePixels(copy.width(), copy);
    const int copyHeight = DevicePixels(copy.height(), copy);
    if (leadPicture_ && (copyWidth != width || copyHeight != height)) {
      ScaleInto(copyPictures_[i], width, height, copyWidth, copyHeight);
      continue;
    }
    // Reached with equal sizes or without RENDER. In the second case a smaller window clips the
    // picture, and a larger one keeps its old pixels beyond it.
    xcb_copy_area(connection_, static_cast<xcb_drawable_t>(lead_.winId()),
                  static_cast<xcb_drawable_t>(copy.winId()), gc_, 0, 0, 0, 0,
                  static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height));
  }
  xcb_flush(connection_);
}

// The source transform maps each pixel of the copy's picture back onto the lead's.
void MirroredPicture::ScaleInto(std::uint32_t picture, int width, int height, int copyWidth,
                                int copyHeight) {
  const FittedCopy fit = FitCopy(width, height, copyWidth, copyHeight);
  // An empty fit would divide by zero below.
  if (fit.width <= 0 || fit.height <= 0) return;
  // The factors are lead over fit, the inverse of the drawing scale: a lead 1920 wide fitted to
  // 1280 gives 1.5, so pixel 100 of the fit reads from about pixel 150 of the lead.
  const xcb_render_transform_t scale{Fixed(static_cast<double>(width) / fit.width),
                                     0,
                                     0,
                                     0,
                                     Fixed(static_cast<double>(height) / fit.height),
                                     0,
                                     0,
                                     0,
                                     Fixed(1)};
  // The transform stays on the one lead picture, so it is set before each composite: the next
  // window may need another scale.
  xcb_render_set_picture_transform(connection_, leadPicture_, scale);
  xcb_render_composite(connection_, XCB_RENDER_PICT_OP_SRC, leadPicture_, XCB_NONE, picture, 0, 0,
                       0, 0, static_cast<std::int16_t>(fit.x), static_cast<std::int16_t>(fit.y),
                       static_cast<std::uint16_t>(fit.width),
                       static_cast<std::uint16_t>(fit.height));
  // Beside the picture: above and below it, or left and right of it.
  const auto box = [](int x, int y, int w, int h) {
    return xcb_rectangle_t{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                           static_cast<std::uint16_t>(w), static_cast<std::uint16_t>(h)};
  };
  // With a fit of 1280x720 at (0, 152) in a 1280x1024 window, fit.x is 0, so the bars lie at y 0
  // and y 872, each 152 high. A fit that fills the window leaves both bars without height, and
  // nothing is painted.
  const std::array<xcb_rectangle_t, 2> beside =
      fit.x > 0 ? std::array{box(0, 0, fit.x, copyHeight),
                             box(fit.x + fit.width, 0, copyWidth - fit.x - fit.width, copyHeight)}
                : std::array{box(0, 0, copyWidth, fit.y), box(0, fit.y + fit.height, copyWidth,
                                                              copyHeight - fit.y - fit.height)};
  const xcb_render_color_t black{0, 0, 0, 0xFFFF};
  xcb_render_fill_rectangles(connection_, XCB_RENDER_PICT_OP_SRC, picture, black, beside.size(),
                             beside.data());
}

}  // namespace lv
