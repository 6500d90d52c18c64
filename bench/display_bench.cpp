// Cost of a frame on the real OpenGL device (off-screen, 1920 x 1080; Mesa's llvmpipe where
// there is no GPU), for a full pool of 2048 live particles spread over the view. Each
// iteration ends with a GL finish, so the rasterisation counts and not only the calls.
//   BM_DisplayMethodGl/method:M/mix:X  the display method alone (DrawParticles)
//   BM_FrameGl/method:M/mix:X          the whole drawing of a frame: display method, first
//                                      half of the composition (overlay, title, camera text,
//                                      copy to the screen) and second half (fade, load bar)
// M: DrawMethod 0 EasyDraw, 1 SpeedyDraw, 2 NormalDraw, 3 OldDraw. X: 0 every kind equally
// often (a hundred large flashes: the worst case, bound by fill rate), 1 the kinds in the
// proportions a running show has them. Compare with the tick, FrameMs 20..60 ms. Needs an
// X server (xvfb-run).
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/gl_device.h"
#include "platform/numbers.h"
#include "platform/random.h"
#include "platform/title_picture.h"
#include "render/renderer.h"
#include "sim/tables.h"

namespace lv {
namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

std::int16_t Draw(SeededRandom& random, double lo, double hi) {
  return static_cast<std::int16_t>(std::lround(lo + (hi - lo) * random.Next()));
}

// Live particles of each kind per frame, averaged over two minutes of the show (seeds 1 and
// 5, saver defaults): mostly small stars and sparks, a few shells, seldom a flash.
constexpr double kShowKinds[21] = {0,   0.4, 0.7, 0.3, 0,  0,   0,  0.05, 0.2, 3,  0,
                                   62,  2.5, 27,  8,   170, 40, 190, 6,    14,  16};

std::int16_t Kind(SeededRandom& random, bool showMix) {
  if (!showMix) return Draw(random, 1, 20);
  double total = 0;
  for (double w : kShowKinds) total += w;
  double pick = random.Next() * total;
  for (std::int16_t k = 1; k <= 20; ++k) {
    pick -= kShowKinds[k];
    if (pick < 0) return k;
  }
  return 17;
}

// Every slot live: shells, stars and sparks over the launch field, moving every way, with the
// camera 4000 units off turned by 30 degrees; the overlay and title still on, the camera
// moving (its text drawn), as in the first seconds of a busy display.
void FillScene(Scene& s, SeededRandom& random, bool showMix) {
  s.ScreenWidth = kWidth;
  s.ScreenHeight = kHeight;
  s.UseTexture = 1;
  s.Elapsed = 1000;
  s.CamMode = 1;
  s.CamYaw = 30;
  s.CamDist = 4000;
  s.LiveCount = kPoolSize;
  s.LoadRatio = 0.5;
  s.FadeColor = 0x60000000u;
  FillKindSize(s);
  FillSineTables(s);
  s.CamCos = std::cos(30 * kPiShort / 180);
  s.CamSin = std::sin(30 * kPiShort / 180);
  s.CamX = 4000 * s.CamSin;
  s.CamZ = 4000 * s.CamCos;
  for (int i = 0; i < kPoolSize; ++i) {
    Particle& p = s.pool.Particles[i];
    p.x = Draw(random, -1500, 1500);
    p.y = Draw(random, -1000, 2000);
    p.z = Draw(random, -1500, 1500);
    p.vx = Draw(random, -400, 400);
    p.vy = Draw(random, -400, 400);
    p.vz = Draw(random, -400, 400);
    p.r = Draw(random, 50, 100);
    p.g = Draw(random, 50, 100);
    p.b = Draw(random, 50, 100);
    p.alpha = Draw(random, 0, 100);
    p.kind = Kind(random, showMix);
    s.pool.SlotUsed[i] = kSlotLive;
  }
}

// One device, scene and renderer per benchmark, set up as Main's set-up leaves them.
struct Show {
  Show(int method, bool showMix) : random(2048), scene(std::make_unique<Scene>(random)) {
    FillScene(*scene, random, showMix);
    scene->DrawMethod = static_cast<std::int16_t>(method);
    device = GlDevice::CreateOffscreen(kWidth, kHeight);
    device->LoadImage(Surface::TitleTexture, LoadTitlePicture());
    renderer = std::make_unique<Renderer>(*scene, *device);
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
