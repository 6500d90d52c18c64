// Draws the 256 x 256 title picture: a night sky with three bursts and the name. The saver
// shows the picture squeezed to half its height (a 256 x 128 box), so everything is drawn
// in a 256 x 128 design space stretched to twice its height here, and looks right there.
//
// Usage: lumivane-title OUT.png
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {

constexpr int kSize = 256;
constexpr double kPi = 3.14159265358979;

// A fixed little generator, so the stars come out the same on every run.
struct Lcg {
  // The multiplication wraps modulo 2^32, which the unsigned type makes well defined. Changing the
  // seed or either constant moves every star.
  std::uint32_t state = 20240917u;
  double Next() {
    state = state * 1664525u + 1013904223u;
    // The low 8 bits are dropped, as they repeat soonest in such a generator. The 24 bits left,
    // divided by 2^24, give a value from 0 up to but not including 1.
    return static_cast<double>(state >> 8) / 16777216.0;
  }
};

// Each star takes four numbers from the generator in a fixed order: x, y, level, size. One more or
// one fewer draw in the loop shifts all the stars after it.
void DrawSky(QPainter& p, Lcg& rnd) {
  QLinearGradient sky(0, 0, 0, 128);
  sky.setColorAt(0.0, QColor(6, 10, 34));
  sky.setColorAt(0.7, QColor(14, 16, 48));
  sky.setColorAt(1.0, QColor(30, 18, 44));
  p.fillRect(QRectF(0, 0, kSize, 128), sky);
  p.setPen(Qt::NoPen);
  for (int i = 0; i < 55; ++i) {
    const double x = rnd.Next() * kSize, y = rnd.Next() * 110;
    const int level = 120 + static_cast<int>(rnd.Next() * 120);
    // The level runs from 120 to 239. Blue gets 30 more and needs the cap from level 226 on, where
    // the sum would pass 255.
    p.setBrush(QColor(level, level, std::min(255, level + 30)));
    const double r = rnd.Next() < 0.85 ? 0.5 : 0.9;
    p.drawEllipse(QPointF(x, y), r, r * 0.5);  // round once the picture is squeezed
  }
}

// A burst: a soft glow, then rays of stars that thin out and fade towards their ends.
void DrawBurst(QPainter& p, QPointF centre, double radius, QColor core, QColor rim, int rays,
               double turn) {
  QRadialGradient glow(centre, radius * 1.2);
  QColor halo = rim;
  halo.setAlpha(90);
  glow.setColorAt(0.0, halo);
  // The same colour at alpha 0, so the glow loses only opacity on its way out and takes on no
  // other tint.
  halo.setAlpha(0);
  glow.setColorAt(1.0, halo);
  p.setPen(Qt::NoPen);
  p.setBrush(glow);
  p.drawEllipse(centre, radius * 1.2, radius * 1.2);
  for (int k = 0; k < rays; ++k) {
    const double a = turn + 2 * kPi * k / rays;
    const double c = std::cos(a), s = std::sin(a);
    for (int j = 1; j <= 7; ++j) {
      // From j = 1 to 7, t goes from 1/7 to 1: opacity falls from about 0.91 to 0.4 and the star's
      // radius from about 1.47 to 0.7. The inner three stars take the core colour, the outer four
      // the rim's.
      const double t = j / 7.0;
      const double d = radius * t;
      QColor star = j < 4 ? core : rim;
      star.setAlphaF(static_cast<float>(1.0 - 0.6 * t));
      p.setBrush(star);
      const double size = 1.6 - 0.9 * t;
      p.drawEllipse(QPointF(centre.x() + c * d, centre.y() + s * d * 0.9), size, size * 0.9);
    }
  }
  p.setBrush(QColor(255, 250, 230));
  p.drawEllipse(centre, 1.8, 1.8);
}

void DrawTrail(QPainter& p, QPointF from, QPointF to, QColor colour) {
  QLinearGradient fade(from, to);
  QColor start = colour;
  start.setAlpha(0);
  fade.setColorAt(0.0, start);
  fade.setColorAt(1.0, colour);
  p.setPen(QPen(QBrush(fade), 1.0));
  QPainterPath path(from);
  path.quadTo(QPointF(from.x() + 4, (from.y() + to.y()) / 2), to);
  p.setBrush(Qt::NoBrush);
  p.drawPath(path);
}

// Both words are built as paths at the origin, measured, and only then moved, so the pair stays
// centred whatever widths the font gives.
void DrawName(QPainter& p) {
  QFont font(QStringLiteral("DejaVu Serif"));
  font.setPixelSize(25);
  font.setBold(true);
  font.setItalic(true);
  QPainterPath name;
  name.addText(0, 0, font, QStringLiteral("Lumivane"));
  QFont small = font;
  small.setPixelSize(17);
  small.setItalic(false);
  QPainterPath plus;
  plus.addText(0, 0, small, QStringLiteral("Plus"));
  const double gap = 6;
  const double width = name.boundingRect().width() + gap + plus.boundingRect().width();
  const double left = (kSize - width) / 2, base = 104;
  // The ink need not start at x = 0, so the box's own left edge is taken off. Moving a path leaves
  // its width alone, so the next line can still measure the name.
  name.translate(left - name.boundingRect().left(), base);
  plus.translate(left + name.boundingRect().width() + gap - plus.boundingRect().left(), base);

  // Glow behind the letters, widest first.
  for (int w = 7; w >= 1; w -= 2) {
    // Widths 7, 5, 3 and 1 get alpha 22, 38, 54 and 70. The strokes overlap, so the glow builds up
    // towards the outline.
    p.setPen(QPen(QColor(255, 150, 60, 22 + 8 * (7 - w)), w, Qt::SolidLine, Qt::RoundCap,
                  Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(name);
    p.setPen(QPen(QColor(120, 170, 255, 22 + 8 * (7 - w)), w, Qt::SolidLine, Qt::RoundCap,
                  Qt::RoundJoin));
    p.drawPath(plus);
  }
  QLinearGradient gold(0, base - 20, 0, base + 4);
  gold.setColorAt(0.0, QColor(255, 250, 220));
  gold.setColorAt(0.6, QColor(255, 204, 90));
  gold.setColorAt(1.0, QColor(230, 120, 40));
  // Without this the last glow pen would also outline the filled letters.
  p.setPen(Qt::NoPen);
  p.setBrush(gold);
  p.drawPath(name);
  QLinearGradient ice(0, base - 14, 0, base + 2);
  ice.setColorAt(0.0, QColor(235, 245, 255));
  ice.setColorAt(1.0, QColor(110, 170, 255));
  p.setBrush(ice);
  p.drawPath(plus);
}

}  // namespace

int main(int argc, char** argv) {
  // Set before the application object exists, because that is when Qt picks its platform. A value
  // the user has set is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  // Counted after Qt has taken its own options out of argc and argv.
  if (argc != 2) {
    std::fputs("usage: lumivane-title OUT.png\n", stderr);
    return 2;
  }
  // The pixels start out undefined; the sky, drawn first, covers them all.
  QImage image(kSize, kSize, QImage::Format_RGB32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(1.0, 2.0);
  Lcg rnd;
  DrawSky(p, rnd);
  DrawTrail(p, QPointF(44, 126), QPointF(52, 42), QColor(255, 190, 110, 120));
  DrawTrail(p, QPointF(206, 126), QPointF(198, 36), QColor(150, 200, 255, 120));
  DrawBurst(p, QPointF(52, 40), 30, QColor(255, 236, 170), QColor(255, 120, 40), 22, 0.1);
  DrawBurst(p, QPointF(198, 34), 26, QColor(210, 240, 255), QColor(70, 140, 255), 20, 0.3);
  DrawBurst(p, QPointF(128, 24), 17, QColor(255, 210, 240), QColor(235, 70, 150), 16, 0.0);
  DrawBurst(p, QPointF(150, 58), 9, QColor(220, 255, 200), QColor(90, 220, 120), 12, 0.2);
  DrawName(p);
  // Painting has to be finished before the image is saved.
  p.end();
  if (!image.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
    std::fprintf(stderr, "lumivane-title: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
