/*
 * Turns a line of text into a coverage mask. Render measures the text with the font that SaverFont
 * builds, sizes the mask to hold both the ink and the font's own line box, paints the text white
 * on transparent and copies out the alpha bytes.
 */
#include "x11/qt_glyph_source.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QStringList>
#include <algorithm>

namespace lv {
namespace {

QFont SaverFont(int scale) {
  QFont font;
  font.setFamilies({QStringLiteral("ＭＳ ゴシック"), QStringLiteral("IPAGothic"),
                    QStringLiteral("MS Gothic"), QStringLiteral("IPAexGothic"),
                    QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans Mono CJK JP"),
                    QStringLiteral("Noto Sans CJK JP"), QStringLiteral("VL Gothic")});
  font.setStyleHint(QFont::Monospace);
  // 9 point on the 96-dpi screens the saver was drawn for; fixed in pixels so that the
  // line looks the same whatever DPI the X server reports.
  font.setPixelSize(12 * scale);
  font.setBold(true);
  font.setStyleStrategy(QFont::NoAntialias);
  return font;
}

}  // namespace

GlyphMask QtGlyphSource::Render(std::string_view utf8, int scale) {
  const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
  const QFont font = SaverFont(scale);
  const QFontMetrics metrics(font);
  const QRect ink = metrics.boundingRect(text);
  // Ink is measured from the baseline, so adding the ascent moves it to the line's top; right()
  // and bottom() are inclusive, hence the + 1. With an advance of 24 and ink from -1 to 22, left
  // is -1 and right is 24: the mask is 25 wide with originX 1.
  const int left = std::min(0, ink.left());
  const int right = std::max(metrics.horizontalAdvance(text), ink.right() + 1);
  const int top = std::min(0, ink.top() + metrics.ascent());
  const int bottom = std::max(metrics.height(), ink.bottom() + 1 + metrics.ascent());
  // Empty text still gets a mask of at least one pixel each way.
  GlyphMask mask{std::max(1, right - left), std::max(1, bottom - top), -left, -top, {}};
  QImage image(mask.width, mask.height, QImage::Format_RGBA8888_Premultiplied);
  // A new QImage holds uninitialised memory.
  image.fill(Qt::transparent);
  {
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(mask.originX, mask.originY + metrics.ascent(), text);
  }
  mask.coverage.resize(static_cast<std::size_t>(mask.width) *
                       static_cast<std::size_t>(mask.height));
  // White premultiplied: the alpha byte is the coverage.
  auto out = mask.coverage.begin();
  for (int y = 0; y < mask.height; ++y)
    for (int x = 0; x < mask.width; ++x) *out++ = image.constScanLine(y)[x * 4 + 3];
  return mask;
}

GlyphSource& QtGlyphs() {
  static QtGlyphSource glyphs;
  return glyphs;
}

}  // namespace lv
