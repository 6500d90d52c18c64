/*
 * Decides which screens get a window and notes when that answer may be out of date. Signals only
 * set a flag; the caller polls Changed() and calls Covered(), which clears it and computes the
 * list afresh.
 */
#include "qt/monitor_set.h"

#include <QGuiApplication>
#include <cmath>
#include <cstddef>

namespace lv {

// Rounded because the logical size may have lost a fraction: 2194 logical pixels at 1.75 are
// 3839.5, which gives 3840 where truncation would give 3839.
QSize DevicePixelSize(const QScreen& screen) {
  const QSize logical = screen.geometry().size();
  const qreal ratio = screen.devicePixelRatio();
  return QSize(static_cast<int>(std::lround(logical.width() * ratio)),
               static_cast<int>(std::lround(logical.height() * ratio)));
}

QRect DeviceArea(const QScreen& screen) {
  return QRect(screen.geometry().topLeft(), DevicePixelSize(screen));
}

// With two equal areas of 1920x1080 and a 1280x720 one in their corner, the result is index 0
// alone: the second lies in an earlier equal, the third in a larger area.
std::vector<int> AreasToCover(const std::vector<QRect>& areas) {
  std::vector<int> covered;
  for (std::size_t i = 0; i < areas.size(); ++i) {
    bool inside = false;
    for (std::size_t j = 0; j < areas.size() && !inside; ++j) {
      if (i == j || !areas[j].contains(areas[i])) continue;
      // Equal areas lie inside each other: the first of them stays.
      inside = areas[j] != areas[i] || j < i;
    }
    if (!inside) covered.push_back(static_cast<int>(i));
  }
  return covered;
}

MonitorSet::MonitorSet() {
  // screenAdded reports only later arrivals, so the screens already there are followed here.
  for (QScreen* screen : QGuiApplication::screens()) Follow(screen);
  connect(qApp, &QGuiApplication::screenAdded, this, [this](QScreen* screen) {
    Follow(screen);
    changed_ = true;
  });
  connect(qApp, &QGuiApplication::screenRemoved, this, [this] { changed_ = true; });
}

void MonitorSet::Follow(QScreen* screen) {
  connect(screen, &QScreen::geometryChanged, this, [this] { changed_ = true; });
  // Qt derives the device-pixel ratio from the logical density.
  connect(screen, &QScreen::logicalDotsPerInchChanged, this, [this] { changed_ = true; });
}

QList<QPointer<QScreen>> MonitorSet::Covered() {
  changed_ = false;
  const QList<QScreen*> screens = QGuiApplication::screens();
  std::vector<QRect> areas;
  for (const QScreen* screen : screens) areas.push_back(DeviceArea(*screen));
  QList<QPointer<QScreen>> covered;
  for (int i : AreasToCover(areas)) covered.append(screens[i]);
  return covered;
}

}  // namespace lv
