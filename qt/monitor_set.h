// The monitors the saver covers: every screen Qt reports, except one whose area lies inside
// another's (mirrored outputs, a screen-wide virtual monitor), which would only get a second
// show under the first. Follows screens being added and removed and their geometry and
// density changing, and says whether any of that happened since the last look. Needs a
// QGuiApplication.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QScreen>
#include <QSize>
#include <vector>

namespace lv {

// A screen's size in device pixels.
QSize DevicePixelSize(const QScreen& screen);

// A screen's area in device pixels. Qt keeps a screen's top-left corner in device pixels
// (only its size in logical ones), so areas of screens with different scale factors compare.
QRect DeviceArea(const QScreen& screen);

// The indices of the areas that get a show, in order: those that lie inside no other area;
// of equal areas, the first.
std::vector<int> AreasToCover(const std::vector<QRect>& areas);

class MonitorSet final : public QObject {
 public:
  MonitorSet();

  // Whether a screen came, went or changed its geometry or density since the last Covered().
  bool Changed() const { return changed_; }
  // The screens to show on now, in Qt's order; null when Qt has removed one since.
  QList<QPointer<QScreen>> Covered();

 private:
  void Follow(QScreen* screen);

  bool changed_ = true;
};

}  // namespace lv
