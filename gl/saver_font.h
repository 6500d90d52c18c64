// The saver's one text face: bold 9-point Gothic, asked for by its Japanese name first and
// then by the free metric twins Debian ships (fonts-ipafont-gothic). Drawn without
// anti-aliasing, so every pixel of a line is either a glyph pixel or untouched, as on the
// bitmap-font screens the face was made for. `scale` multiplies its size in pixels, for a
// high-density screen. Needs a QGuiApplication.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

namespace lv {

QFont SaverFont(int scale = 1);

// One line of text in white on transparent (premultiplied alpha), cut to its glyphs; origin
// is where the line's top-left corner lies inside the image (bold strokes and italic
// overhangs may reach left of it).
struct GlyphImage {
  QImage image;
  QPoint origin;
};
GlyphImage RenderGlyphs(const QString& text, int scale = 1);

// The same line drawn straight into an image, top-left corner at (x, y).
void DrawGlyphs(QImage& target, int x, int y, const QString& text, QColor color, int scale = 1);

}  // namespace lv
