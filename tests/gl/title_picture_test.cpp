// The title picture the build embeds is assets/title.png as Qt decodes it, pixel for pixel: a
// title.png changed without its title.rgb made anew fails here.
#include "gl/title_picture.h"

#include <gtest/gtest.h>

#include <QImage>

#include "x11/qt_image.h"

namespace lv {
namespace {

TEST(TitlePicture, EmbeddedPixelsAreThoseOfThePng) {
  const QImage png(QStringLiteral(LUMIVANE_TITLE_PNG));
  ASSERT_FALSE(png.isNull()) << LUMIVANE_TITLE_PNG;
  const ArgbImage embedded = TitlePicture();
  ASSERT_EQ(embedded.width, png.width());
  ASSERT_EQ(embedded.height, png.height());
  int differ = 0;
  const ArgbImage decoded = FromQImage(png);
  for (std::size_t i = 0; i < decoded.pixels.size(); ++i)
    differ += embedded.pixels[i] != decoded.pixels[i];
  EXPECT_EQ(differ, 0);
}

}  // namespace
}  // namespace lv
