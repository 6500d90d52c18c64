#include "qt/mirrored_picture.h"

#include <xcb/xcb.h>

#include <QGuiApplication>

namespace lv {

std::unique_ptr<MirroredPicture> MirroredPicture::OnX11(QWindow& lead,
                                                        std::vector<QWindow*> copies) {
  // The native interface is null on any platform but xcb. The connection stays Qt's: it is used
  // here but not closed.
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
  xcb_create_gc(connection_, gc_, static_cast<xcb_drawable_t>(lead_.winId()),
                XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
}

MirroredPicture::~MirroredPicture() {
  xcb_free_gc(connection_, gc_);
  xcb_flush(connection_);
}

// Sent on the connection the lead's copy to the screen went out on, so the server copies the
// picture it has just been given.
void MirroredPicture::ComposeFirstHalf() {
  const auto width = static_cast<std::uint16_t>(lead_.width() * lead_.devicePixelRatio());
  const auto height = static_cast<std::uint16_t>(lead_.height() * lead_.devicePixelRatio());
  for (QWindow* copy : copies_) {
    xcb_copy_area(connection_, static_cast<xcb_drawable_t>(lead_.winId()),
                  static_cast<xcb_drawable_t>(copy->winId()), gc_, 0, 0, 0, 0, width, height);
  }
  xcb_flush(connection_);
}

}  // namespace lv
