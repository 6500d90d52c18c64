#include "web/page_show.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <exception>
#include <iostream>

#include "gl/title_picture.h"
#include "render/screen_size.h"
#include "web/page_library.h"
#include "web/webgl_context.h"

namespace lv {

namespace {

constexpr const char* kCanvas = "#show";
// How long one batch of ?frames= runs before the page gets a turn.
constexpr double kBatchMs = 50;

PixelSize CanvasPixels() {
  PixelSize size;
  emscripten_get_canvas_element_size(kCanvas, &size.width, &size.height);
  return size;
}

RenderOptions PageRenderOptions(const PageSettings& page) {
  RenderOptions options = page.render;
  options.overlayMinWidth = kPreviewWidth;
  return options;
}

}  // namespace

std::uint32_t PageClock::TickCount() { return static_cast<std::uint32_t>(emscripten_get_now()); }

PageShow::PageShow(const PageSettings& page)
    : page_(page),
      random_(page.seed ? SeededRandom(*page.seed) : ClockSeededRandom()),
      scene_(random_) {
  scene_.choices = page.scene;
  const PixelSize size = CanvasPixels();
  SetScreenSize(scene_, size.width, size.height);
  device_ =
      GlDevice::Create(std::make_unique<WebGlContext>(kCanvas), glyphs_, size.width, size.height);
  device_->LoadImage(Surface::kTitleTexture, TitlePicture());
  renderer_ = std::make_unique<Renderer>(
      scene_, *device_, OverlayScale(emscripten_get_device_pixel_ratio()), PageRenderOptions(page));
  Clock& clock = page.frames ? static_cast<Clock&>(still_.clock) : pageClock_;
  main_ = std::make_unique<Main>(scene_, *renderer_,
                                 SaverServices{clock, still_.events, still_.cursor, still_.window,
                                               still_.end, page.settings, std::cerr});
  main_->SetUp();
  if (scene_.choices.countdown || page.render.showClock) main_->FollowWallClock(wallClock_);
}

void PageShow::Start() { emscripten_async_call(OnTimer, this, page_.frames ? 0 : MsToNextTick()); }

void PageShow::OnTimer(void* show) { static_cast<PageShow*>(show)->Frames(); }

void PageShow::Frames() {
  try {
    FollowCanvas();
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

// A window whose size changed: the scene and BackBuffer anew at the canvas's size.
void PageShow::FollowCanvas() {
  const PixelSize size = CanvasPixels();
  if (size.width == device_->Width() && size.height == device_->Height()) return;
  SetScreenSize(scene_, size.width, size.height);
  device_->Resize(size.width, size.height);
}

int PageShow::MsToNextTick() {
  const auto since = static_cast<std::int32_t>(pageClock_.TickCount() - scene_.lastTick);
  return std::max(0, scene_.frameMs - scene_.stepCarry - since);
}

}  // namespace lv
