// The show on the page's canvas: one scene on the OpenGL device over the page's WebGL context,
// drawn by Main one frame at a time from the page's own timer. The page cannot block, so
// instead of Main sleeping through its wait the timer calls the next frame once a tick has
// passed (the wait then finds its tick at once); a frame that comes late takes more ticks, as
// in the saver. With ?frames=K the clock is a simulated one instead: K frames one after the
// other as fast as the page runs them, in batches that leave the page time for its own work,
// and then the picture holds; with a seed that picture is the same on every load.
#pragma once

#include <cstdint>
#include <memory>

#include "base/random.h"
#include "gl/gl_device.h"
#include "interfaces/clock.h"
#include "os/local_wall_clock.h"
#include "render/renderer.h"
#include "sim/saver_main.h"
#include "sim/scene.h"
#include "sim/windowless_services.h"
#include "web/canvas_glyphs.h"
#include "web/page_settings.h"

namespace lv {

// The page's millisecond clock (performance.now()); Sleep returns at once.
class PageClock final : public Clock {
 public:
  std::uint32_t TickCount() override;
  void Sleep(int) override {}
};

class PageShow {
 public:
  // Throws GraphicsError when the page gets no WebGL 2 context. `page` must outlive the show.
  explicit PageShow(const PageSettings& page);
  PageShow(const PageShow&) = delete;
  PageShow& operator=(const PageShow&) = delete;

  // The first frame once its tick has passed, and every frame after it from the page's timer.
  void Start();

 private:
  static void OnTimer(void* show);
  void Frames();
  void FollowCanvas();
  int MsToNextTick();

  const PageSettings& page_;
  SeededRandom random_;
  Scene scene_;
  CanvasGlyphs glyphs_;
  std::unique_ptr<GlDevice> device_;
  std::unique_ptr<Renderer> renderer_;
  PageClock pageClock_;
  WindowlessServices still_;  // the simulated clock of ?frames=, and a cursor, window, events
  LocalWallClock wallClock_;
  std::unique_ptr<Main> main_;
  std::int64_t shown_ = 0;
};

}  // namespace lv
