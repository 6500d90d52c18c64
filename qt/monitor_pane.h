// One monitor's window with the OpenGL device and the renderer that draw a scene on it: a saver
// window over the screen, BackBuffer at the screen's size in device pixels, the overlay scaled
// to the screen's density. The scene is someone else's: a monitor's own show (qt/monitor_show.h)
// shows all of it; a sky spanning several monitors gives each pane the part of its scene that
// lies over the monitor (render/viewport_device.h). Lives on the GUI thread.
#pragma once

#include <QPoint>
#include <QPointer>
#include <QScreen>
#include <QSize>
#include <memory>
#include <optional>

#include "gl/gl_device.h"
#include "qt/full_screen_window.h"
#include "qt/qt_cursor.h"
#include "render/renderer.h"
#include "render/viewport_device.h"
#include "sim/scene.h"

namespace lv {

class MonitorPane {
 public:
  // Shows the black window first (the cursor on it following `cursor`), then creates the
  // device and loads the title picture. `partAt`: where the monitor's top-left corner lies in a
  // scene larger than it; without, the scene is the monitor's size. Throws RuntimeError
  // (GraphicsError mostly) when the pane cannot start.
  MonitorPane(QScreen& screen, SaverEnding& ending, QtCursorCounter& cursor, Scene& scene,
              RenderOptions options, EndsOn endsOn, std::optional<QPoint> partAt = std::nullopt);
  ~MonitorPane();
  MonitorPane(const MonitorPane&) = delete;
  MonitorPane& operator=(const MonitorPane&) = delete;

  // Null once Qt has removed the screen.
  QScreen* Screen() const { return screen_; }
  Renderer& GetDisplay() { return *renderer_; }
  GlDevice& Device() { return *device_; }
  FullScreenWindow& Window() { return window_; }

  // After the screen's geometry or density changed: the window over its new area, BackBuffer
  // anew (black) at a new size, the overlay scale after the density. The screen's size in
  // device pixels when it changed, else nothing.
  std::optional<QSize> FollowScreen();

 private:
  QPointer<QScreen> screen_;
  QtCursorCounter& cursor_;
  FullScreenWindow window_;
  std::unique_ptr<GlDevice> device_;
  std::unique_ptr<ViewportDevice> part_;  // for a part of a larger scene
  std::unique_ptr<Renderer> renderer_;
};

}  // namespace lv
