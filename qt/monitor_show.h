// One monitor's show: a scene of its own with its own random source, drawn on the monitor's
// pane (qt/monitor_pane.h: a saver window over that screen, an OpenGL device of its own with
// BackBuffer at the screen's size in device pixels, the renderer with the overlay scaled to the
// screen's density). The saver's shows (qt/saver_shows.h) make one per monitor and hand its
// scene and display to Main. Lives on the GUI thread.
#pragma once

#include <QScreen>
#include <cstdint>

#include "base/random.h"
#include "qt/monitor_pane.h"
#include "sim/scene.h"

namespace lv {

class MonitorShow {
 public:
  // The scene draws from a source seeded with `seed`, at the screen's size. Throws
  // RuntimeError (GraphicsError mostly) when the show cannot start. `options`: what the flag
  // mode asks of the picture (the frame rate) and of the window (keys end it); `choices`: what
  // it chooses for the scene (a palette, a countdown).
  MonitorShow(QScreen& screen, SaverEnding& ending, QtCursorCounter& cursor, std::uint64_t seed,
              RenderOptions options, EndsOn endsOn, SceneChoices choices = {});

  // Null once Qt has removed the screen.
  QScreen* Screen() const { return pane_.Screen(); }
  Scene& GetScene() { return sized_.scene; }
  Renderer& GetDisplay() { return pane_.GetDisplay(); }
  GlDevice& Device() { return pane_.Device(); }
  FullScreenWindow& Window() { return pane_.Window(); }

  // After the screen's geometry or density changed: the pane follows it, and at a new size
  // the scene's screenWidth and screenHeight too. Nothing changes when nothing did.
  void FollowScreen();

 private:
  // Before the pane: the scene is sized and chosen when the pane's renderer first sees it.
  struct SizedScene {
    SizedScene(QScreen& screen, std::uint64_t seed, SceneChoices choices);
    SeededRandom random;
    Scene scene;
  };

  SizedScene sized_;
  MonitorPane pane_;
};

}  // namespace lv
