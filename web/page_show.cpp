#include "web/page_show.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <exception>
#include <iostream>

#include "web/page_library.h"

namespace lv {

namespace {

// How long one batch of ?frames= runs before the page gets a turn.
constexpr double kBatchMs = 50;
// The tick before the first show has read its settings.
constexpr int kDefaultTickMs = 30;

ShowsOptions PageShowsOptions(const PageSettings& page) {
  ShowsOptions options;
  options.render = page.render;
  options.render.overlayMinWidth = kPreviewWidth;
  options.scene = page.scene;
  options.firstSeed = page.seed.value_or(ClockSeed());
  return options;
}

}  // namespace

std::uint32_t PageClock::TickCount() { return static_cast<std::uint32_t>(emscripten_get_now()); }

PageShow::PageShow(const PageSettings& page)
    : page_(page), shows_(platform_, still_.cursor, still_.end, std::cerr, PageShowsOptions(page)) {
  shows_.CoverMonitors();
  Clock& clock = page.frames ? static_cast<Clock&>(still_.clock) : pageClock_;
  main_ = std::make_unique<Main>(shows_, SaverServices{clock, still_.events, still_.cursor, shows_,
                                                       still_.end, page.settings, std::cerr});
  main_->SetUp();
  if (page.scene.countdown || page.render.showClock) main_->FollowWallClock(wallClock_);
}

void PageShow::Start() { emscripten_async_call(OnTimer, this, page_.frames ? 0 : MsToNextTick()); }

void PageShow::OnTimer(void* show) { static_cast<PageShow*>(show)->Frames(); }

void PageShow::Frames() {
  try {
    if (page_.frames) {
      const double until = emscripten_get_now() + kBatchMs;
      do {
        main_->Frame();
      } while (++shown_ < *page_.frames && emscripten_get_now() < until);
      const bool held = shown_ >= *page_.frames;
      PageDrew(static_cast<double>(shown_), held);
      if (!held) emscripten_async_call(OnTimer, this, 0);
      return;
    }
    main_->Frame();
    PageDrew(static_cast<double>(++shown_), 0);
    emscripten_async_call(OnTimer, this, MsToNextTick());
  } catch (const std::exception& error) {
    // What ends the saver's run (a 16-bit overflow, a failing graphics call) ends the show
    // here, said on the page.
    std::cerr << "lumivane: stopped: " << error.what() << '\n';
    PageStopped(error.what());
  }
}

int PageShow::MsToNextTick() {
  if (main_->Shows().empty()) return kDefaultTickMs;
  const Scene& lead = *main_->Shows().front().scene;
  const auto since = static_cast<std::int32_t>(pageClock_.TickCount() - lead.lastTick);
  return std::max(0, lead.frameMs - lead.stepCarry - since);
}

}  // namespace lv
