// One monitor's show: a saver window over that screen, an OpenGL device of its own with
// BackBuffer at the screen's size in device pixels, a scene of its own with its own random
// source, and the renderer that draws the scene on the device with the overlay scaled to the
// screen's density. The saver's shows (qt/saver_shows.h) make one per monitor and hand its
// scene and display to Main. Lives on the GUI thread.
#pragma once

#include <QPointer>
#include <QScreen>
#include <cstdint>
#include <memory>

#include "base/random.h"
#include "qt/gl_device.h"
#include "qt/qt_cursor.h"
#include "qt/full_screen_window.h"
#include "render/renderer.h"
#include "sim/scene.h"

namespace lv {

class MonitorShow {
 public:
  // The scene draws from a source seeded with `seed`. Shows the black window first (the cursor
  // on it following `cursor`), then creates the device and loads the title picture. Throws
  // RuntimeError (GraphicsError mostly) when the show cannot start. `options`: what the flag mode asks of
  // the picture (the frame rate) and of the window (keys end it).
  MonitorShow(QScreen& screen, SaverEnding& ending, QtCursorCounter& cursor, std::uint64_t seed,
              RenderOptions options, EndsOn endsOn);
  ~MonitorShow();
  MonitorShow(const MonitorShow&) = delete;
  MonitorShow& operator=(const MonitorShow&) = delete;

  // Null once Qt has removed the screen.
  QScreen* Screen() const { return screen_; }
  Scene& GetScene() { return scene_; }
  Renderer& GetDisplay() { return *renderer_; }
  GlDevice& Device() { return *device_; }
  FullScreenWindow& Window() { return window_; }

  // After the screen's geometry or density changed: the window over its new area, and at a
  // new size BackBuffer anew (black, as at set-up) with the scene's screenWidth and
  // screenHeight; the overlay scale follows the density. Nothing changes when nothing did.
  void FollowScreen();

 private:
  QPointer<QScreen> screen_;
  QtCursorCounter& cursor_;
  SeededRandom random_;
  Scene scene_;
  FullScreenWindow window_;
  std::unique_ptr<GlDevice> device_;
  std::unique_ptr<Renderer> renderer_;
};

}  // namespace lv
