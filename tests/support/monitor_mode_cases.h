// The monitor modes of the flag mode's full screen as one table of cases, run on every host's
// rig (tests/monitors/ on an Xvfb split by RandR, tests/wayland/ on a headless sway): two
// monitors side by side, the saver started with --monitors, and what one picture of both must
// show, waited for until it does (a minute as the failure bound only).
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QRect>
#include <QSize>
#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "support/pixels.h"
#include "support/program.h"

namespace lv::test {

// What a host's rig does for the table.
class ModesRig {
 public:
  virtual ~ModesRig() = default;
  // The saver started with `flags` on two monitors side by side, the lead of `lead` pixels
  // and the other of `other`, once it covers both; false (with a failure said) when it does
  // not.
  virtual bool Start(QSize lead, QSize other, const Argv& flags) = 0;
  // Both monitors at one moment, as they lie side by side; nothing when it cannot be read.
  virtual std::optional<QImage> Picture() = 0;
  // Where each monitor lies in Picture().
  virtual QRect LeadArea() const = 0;
  virtual QRect OtherArea() const = 0;
  virtual std::string Err() = 0;
  // Ends the saver and the monitors.
  virtual void Stop() = 0;
};

inline constexpr auto kModeShown = std::chrono::seconds(60);

inline bool Bright(QRgb p) { return std::max({qRed(p), qGreen(p), qBlue(p)}) >= 96; }

// Whether `shown` lights what `expected` lights: at least 80 percent of the pixels bright in
// `expected`, and some at all.
inline bool LightsAlike(const QImage& shown, const QImage& expected) {
  int bright = 0, matched = 0;
  for (int y = 0; y < expected.height(); ++y)
    for (int x = 0; x < expected.width(); ++x) {
      if (!Bright(expected.pixel(x, y))) continue;
      ++bright;
      matched += std::max({qRed(shown.pixel(x, y)), qGreen(shown.pixel(x, y)),
                           qBlue(shown.pixel(x, y))}) >= 24;
    }
  return bright >= 100 && matched * 10 >= bright * 8;
}

// The sky of a monitor: below its title, above its camera text.
inline QRect Sky(QRect monitor) { return monitor.adjusted(0, monitor.height() / 5, 0, -30); }

struct ModeCase {
  const char* name;
  Argv flags;
  // The other monitor's size from the lead's.
  QSize (*other)(QSize lead);
  // Whether a picture shows what the mode must; `why` says what it shows when not.
  bool (*shows)(const ModesRig& rig, const QImage& picture, std::string& why);
};

inline QSize SameSize(QSize lead) { return lead; }
inline QSize Shorter(QSize lead) { return QSize(lead.width(), lead.height() * 3 / 4); }

// One sky across both, the lead on the left: a burst that lies across the seam is lit on both
// sides of it, row by row.
inline bool SpanSeam(const ModesRig& rig, const QImage& picture, std::string& why) {
  const QRect left = rig.LeadArea().x() < rig.OtherArea().x() ? rig.LeadArea() : rig.OtherArea();
  int either = 0, both = 0;
  for (int y = left.height() / 5; y < left.height() - 20; ++y) {
    const bool l = Bright(picture.pixel(left.right(), y)),
               r = Bright(picture.pixel(left.right() + 1, y));
    either += l || r;
    both += l && r;
  }
  why =
      "rows lit by the seam " + std::to_string(either) + ", on both sides " + std::to_string(both);
  return either >= 30 && both * 10 >= either * 8;
}

// The lead's picture on the other, pixel for pixel at the same size, else scaled to fit and
// centred with black beside it.
inline bool Mirrored(const ModesRig& rig, const QImage& picture, std::string& why) {
  const QImage lead = picture.copy(rig.LeadArea());
  const QImage other = picture.copy(rig.OtherArea());
  const int lit = BrightPixels(lead, Sky(lead.rect()), 64);
  why = "bright pixels on the lead " + std::to_string(lit);
  if (lit < 200) return false;
  if (other.size() == lead.size()) return other == lead;
  // The fit of render/fitted_copy.h: the whole width, centred vertically, or the whole height.
  const QSize fit = lead.size().scaled(other.size(), Qt::KeepAspectRatio);
  const QRect at(QPoint((other.width() - fit.width()) / 2, (other.height() - fit.height()) / 2),
                 fit);
  const QImage fitted = lead.scaled(fit, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  const QRect before = at.width() < other.width() ? QRect(0, 0, at.left(), other.height())
                                                  : QRect(0, 0, other.width(), at.top());
  const QRect after =
      at.width() < other.width()
          ? QRect(at.right() + 1, 0, other.width() - at.right() - 1, other.height())
          : QRect(0, at.bottom() + 1, other.width(), other.height() - at.bottom() - 1);
  why += ", beside the copy lit" + std::string(LitArea(other, before).isEmpty() ? " nothing" : "") +
         std::string(LitArea(other, after).isEmpty() ? "" : " after it");
  return LitArea(other, before).isEmpty() && LitArea(other, after).isEmpty() &&
         LightsAlike(other.copy(at), fitted);
}

// Fireworks on the lead, the other black in every picture until then.
inline bool OtherBlack(const ModesRig& rig, const QImage& picture, std::string& why) {
  const int lit = BrightPixels(picture, Sky(rig.LeadArea()), 64);
  const QRect lightOnOther = LitArea(picture, rig.OtherArea());
  why = "bright pixels on the lead " + std::to_string(lit) +
        (lightOnOther.isEmpty() ? std::string() : ", the other not black");
  if (!lightOnOther.isEmpty()) {
    ADD_FAILURE() << "the other monitor is not black";
    return true;  // no waiting for more
  }
  return lit >= 200;
}

inline const std::vector<ModeCase>& ModeCases() {
  static const std::vector<ModeCase> kCases = {
      {"Span", {"--monitors", "span", "--seed", "3"}, SameSize, SpanSeam},
      {"MirrorSameSize", {"--monitors", "mirror"}, SameSize, Mirrored},
      {"MirrorAnotherShape", {"--monitors", "mirror"}, Shorter, Mirrored},
      {"Primary", {"--monitors", "primary"}, SameSize, OtherBlack},
  };
  return kCases;
}

// Runs every case on `rig`, the lead `lead` pixels.
inline void RunModeCases(ModesRig& rig, QSize lead) {
  for (const ModeCase& c : ModeCases()) {
    SCOPED_TRACE(c.name);
    if (!rig.Start(lead, c.other(lead), c.flags)) continue;
    std::string why;
    const bool shown = WaitUntil(
        [&] {
          const std::optional<QImage> picture = rig.Picture();
          return picture && !picture->isNull() && c.shows(rig, *picture, why);
        },
        kModeShown);
    EXPECT_TRUE(shown) << why << "; " << rig.Err().substr(0, 2000);
    rig.Stop();
  }
}

}  // namespace lv::test
