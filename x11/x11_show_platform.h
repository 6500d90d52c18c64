// The shows layer's platform on X11 (shows/show_platform.h), through Qt's xcb platform: the
// screens Qt reports are the monitors (their places and sizes in device pixels, X11's layout
// being in pixels; the density Qt gives a screen scales its overlay; Qt's primary screen is the
// primary one), a saver window over a screen is a surface (x11/full_screen_window.h, the cursor
// on it hidden, a click on it ending the saver) with a Qt OpenGL context on it, and the mirror
// is the X server's copy between windows (x11/mirrored_picture.h). Needs a QGuiApplication;
// lives on the GUI thread, where screens changing during a frame only mark the set as changed.
#pragma once

#include <QObject>
#include <cstdint>
#include <optional>

#include "shows/show_platform.h"
#include "x11/full_screen_window.h"
#include "x11/qt_cursor.h"
#include "x11/show_choices.h"

namespace lv {

// What the start asks of every show: the picture's options, the seed of the first monitor's
// sky (each further monitor gets the next number; without one the clock gives the first),
// what ends the saver, and the choices beyond the settings.
struct FullScreenOptions {
  RenderOptions render;
  std::optional<std::uint64_t> seed = std::nullopt;
  EndsOn endsOn = EndsOn::kClick;
  ShowChoices choices = {};
};

class X11ShowPlatform final : public QObject, public ShowPlatform {
 public:
  X11ShowPlatform(SaverEnding& ending, QtCursorCounter& cursor, EndsOn endsOn);

  std::vector<Monitor> Monitors() override;
  bool TakeChange() override;
  std::unique_ptr<ShowSurface> MakeSurface(const Monitor& monitor, SurfaceUse use,
                                           std::optional<int> drawScale) override;
  GlyphSource& Glyphs() override;
  std::unique_ptr<Display> Mirror(ShowSurface& lead, GlDevice& leadDevice,
                                  const std::vector<ShowSurface*>& copies) override;

 private:
  void Follow(QScreen* screen);

  SaverEnding& ending_;
  QtCursorCounter& cursor_;
  const EndsOn endsOn_;
  bool changed_ = true;
  std::uint64_t nextId_ = 1;
};

}  // namespace lv
