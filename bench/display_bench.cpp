// Cost of a frame on the real OpenGL device (off-screen, 1920 x 1080; Mesa's llvmpipe where
// there is no GPU), for a full pool of 2048 live particles spread over the view. Each
// iteration ends with a GL finish, so the rasterisation counts and not only the calls.
//   BM_DisplayMethodGl/method:M/mix:X  the display method alone (DrawParticles)
//   BM_FrameGl/method:M/mix:X          the whole drawing of a frame: display method, first
//                                      half of the composition (overlay, title, camera text,
//                                      copy to the screen) and second half (fade, load bar)
//   BM_ComposeGl/fps:F                 the two halves of the composition after the first
//                                      35 s, without (0) and with (1) the frame rate (--fps),
//                                      Elapsed going on by 30 ms a frame
// M: drawMethod 0 EasyDraw, 1 SpeedyDraw, 2 NormalDraw, 3 OldDraw. X: 0 every kind equally
// often (a hundred large flashes: the worst case, bound by fill rate), 1 the kinds in the
// proportions a running show has them. Compare with the tick, frameMs 20..60 ms. Needs an
// X server (xvfb-run).
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "base/random.h"
#include "bench/busy_scene.h"
#include "gl/title_picture.h"
#include "render/renderer.h"
#include "x11/qt_gl_context.h"

namespace lv {
namespace {

// One device, scene and renderer per benchmark, set up as Main's set-up leaves them.
struct Show {
  Show(int method, bool showMix, RenderOptions options = {})
      : random(2048), scene(std::make_unique<Scene>(random)) {
    bench::FillBusyScene(*scene, random, {.showKinds = showMix, .overlay = true});
    scene->drawMethod = static_cast<std::int16_t>(method);
    device = CreateOffscreenDevice(bench::kBusyWidth, bench::kBusyHeight);
    device->LoadImage(Surface::kTitleTexture, TitlePicture());
    renderer = std::make_unique<Renderer>(*scene, *device, 1, options);
    renderer->DrawGlowSprite();
    renderer->ClearBackBuffer();
    renderer->PrepareText();
    renderer->StartScene();
    device->Finish();
  }
  SeededRandom random;
  std::unique_ptr<Scene> scene;
  std::unique_ptr<GlDevice> device;
  std::unique_ptr<Renderer> renderer;
};

void BM_DisplayMethodGl(benchmark::State& state) {
  Show show(static_cast<int>(state.range(0)), state.range(1) != 0);
  for (auto _ : state) {
    show.renderer->DrawParticles();
    show.device->Finish();
  }
  state.SetItemsProcessed(state.iterations() * kPoolSize);
}
BENCHMARK(BM_DisplayMethodGl)
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1}})
    ->ArgNames({"method", "mix"})
    ->Unit(benchmark::kMillisecond);

void BM_FrameGl(benchmark::State& state) {
  Show show(static_cast<int>(state.range(0)), state.range(1) != 0);
  for (auto _ : state) {
    show.renderer->DrawParticles();
    show.renderer->ComposeFirstHalf();
    show.renderer->ComposeSecondHalf();
    show.device->Finish();
  }
  state.SetItemsProcessed(state.iterations() * kPoolSize);
}
BENCHMARK(BM_FrameGl)
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1}})
    ->ArgNames({"method", "mix"})
    ->Unit(benchmark::kMillisecond);

void BM_ComposeGl(benchmark::State& state) {
  Show show(1, true, RenderOptions{.showFrameRate = state.range(0) != 0});
  show.scene->elapsed = 40000;
  for (auto _ : state) {
    show.scene->elapsed += 30;
    show.renderer->ComposeFirstHalf();
    show.renderer->ComposeSecondHalf();
    show.device->Finish();
  }
}
BENCHMARK(BM_ComposeGl)->Arg(0)->Arg(1)->ArgName("fps")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lv

// Benchmark's own main, with the QGuiApplication an OpenGL context needs around it.
int main(int argc, char** argv) {
  const char* display = std::getenv("DISPLAY");
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  if ((!display || !*display) && (!platform || !*platform)) {
    std::fputs("display_bench: no X server, skipped (run it under xvfb-run -a)\n", stderr);
    return 0;
  }
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
