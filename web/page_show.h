// The show on the page's canvas: the shows layer's roster on the canvas's platform (one
// monitor), drawn by Main one frame at a time from the page's own timer. The page cannot
// block, so instead of Main sleeping through its wait the timer calls the next frame once a
// tick has passed (the wait then finds its tick at once); a frame that comes late takes more
// ticks, as in the saver. With ?frames=K the clock is a simulated one instead: K frames one
// after the other as fast as the page runs them, in batches that leave the page time for its
// own work, and then the picture holds; with a seed that picture is the same on every load.
#pragma once

#include <cstdint>
#include <memory>

#include "interfaces/clock.h"
#include "shows/monitor_shows.h"
#include "sim/saver_main.h"
#include "sim/windowless_services.h"
#include "web/canvas_show_platform.h"
#include "web/page_settings.h"
#include "web/page_wall_clock.h"

namespace lv {

// The page's millisecond clock (performance.now()); Sleep returns at once.
class PageClock final : public Clock {
 public:
  std::uint32_t TickCount() override;
  void Sleep(int) override {}
};

class PageShow {
 public:
  // Throws RuntimeError when the show cannot start (no WebGL 2 context). `page` must outlive
  // the show.
  explicit PageShow(const PageSettings& page);
  PageShow(const PageShow&) = delete;
  PageShow& operator=(const PageShow&) = delete;

  // The first frame once its tick has passed, and every frame after it from the page's timer.
  void Start();

 private:
  static void OnTimer(void* show);
  void Frames();
  int MsToNextTick();

  const PageSettings& page_;
  CanvasShowPlatform platform_;
  PageClock pageClock_;
  WindowlessServices still_;  // the simulated clock of ?frames=, and a cursor, window, events
  PageWallClock wallClock_;
  MonitorShows shows_;
  std::unique_ptr<Main> main_;
  std::int64_t shown_ = 0;
};

}  // namespace lv
