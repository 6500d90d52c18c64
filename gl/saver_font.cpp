/*
 * Lays out a line of text in one shared font and draws it either into a new image sized to fit or
 * straight into the caller's. Both paths add the ascent because drawText takes the baseline, not
 * the top.
 */
#include "gl/saver_font.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStringList>
#include <algorithm>

namespace lv {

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

GlyphImage RenderGlyphs(const QString& text, int scale) {
  const QFont font = SaverFont(scale);
  const QFontMetrics metrics(font);
  const QRect ink = metrics.boundingRect(text);
  // Ink may overhang the advance, so the box covers both: with ink x from -2 to 9 and an advance
  // of 10, left is -2, right 10, the width 12 and origin.x 2.
  const int left = std::min(0, ink.left());
  const int right = std::max(metrics.horizontalAdvance(text), ink.right() + 1);
  const int top = std::min(0, ink.top() + metrics.ascent());
  const int bottom = std::max(metrics.height(), ink.bottom() + 1 + metrics.ascent());
  // At least one pixel each way, since a zero-sized QImage is null and cannot be painted.
  GlyphImage glyphs{QImage(std::max(1, right - left), std::max(1, bottom - top),
                           QImage::Format_RGBA8888_Premultiplied),
                    QPoint(-left, -top)};
  // QImage memory starts uninitialised.
  glyphs.image.fill(Qt::transparent);
  QPainter painter(&glyphs.image);
  painter.setFont(font);
  painter.setPen(Qt::white);
  painter.drawText(glyphs.origin.x(), glyphs.origin.y() + metrics.ascent(), text);
  return glyphs;
}

void DrawGlyphs(QImage& target, int x, int y, const QString& text, QColor color, int scale) {
  const QFont font = SaverFont(scale);
  QPainter painter(&target);
  painter.setFont(font);
  painter.setPen(color);
  painter.drawText(x, y + QFontMetrics(font).ascent(), text);
}

}  // namespace lv
