#include "qt/title_picture.h"

#include <QString>

#include "base/errors.h"

// The resource lives in a static library, where nothing would pull its registration into
// the program; registering it by name does. Q_INIT_RESOURCE works outside namespaces only.
static void RegisterAssets() { Q_INIT_RESOURCE(assets); }

namespace lv {

QImage LoadTitlePicture() {
  RegisterAssets();
  QImage image(QStringLiteral(":/lumivane/title.png"));
  if (image.isNull()) throw RuntimeError("the title picture is missing from the program");
  if (image.width() < kTitlePictureSize || image.height() < kTitlePictureSize)
    throw RuntimeError("the title picture is smaller than 256 x 256");
  return image;
}

}  // namespace lv
