// GPU side of one frame on the off-screen OpenGL device at 1920 x 1080: 2048 small additive
// glow sprites (8 to 24 pixels across, the sizes particles have on screen) and the fade of
// BackBuffer, then a wait until the GPU has finished, so its work is counted.
// Arg 1 adds the copy of the whole BackBuffer to the screen. Needs an X server with OpenGL:
// run under xvfb-run (Mesa's llvmpipe renders there).
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "base/random.h"
#include "x11/qt_gl_context.h"

namespace lv {
namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kSprites = 2048;

bool HaveDisplay() {
  return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
}

QGuiApplication& App() {
  static int argc = 1;
  static char name[] = "device_bench";
  static char* argv[] = {name, nullptr};
  static QGuiApplication app(argc, argv);
  return app;
}

void Box(GlDevice& d, float x1, float y1, float x2, float y2, std::uint32_t argb) {
  const Vertex quad[4] = {
      {x1, y1, argb, 0, 0}, {x2, y1, argb, 1, 0}, {x1, y2, argb, 0, 1}, {x2, y2, argb, 1, 1}};
  d.DrawQuad(quad);
}

struct Sprite {
  float x, y, half;
  std::uint32_t colour;
};

void BM_DeviceFrame(benchmark::State& state) {
  if (!HaveDisplay()) {
    state.SkipWithError("needs an X server with OpenGL (run under xvfb-run)");
    return;
  }
  App();
  const auto device = CreateOffscreenDevice(kWidth, kHeight);
  for (int i = 0; i <= 64; ++i) {
    const auto level = static_cast<std::uint32_t>(std::lround(i / 64.0 * 255));
    device->DrawFilledCircle(Surface::kGlowTexture, 64, 64, 64 - i,
                             (level << 16) | (level << 8) | level);
  }
  device->ColorFill(Surface::kBackBuffer, Rect{0, 0, kWidth, kHeight}, 0);
  device->SetMagnificationFilter(TextureFilter::kLinear);

  SeededRandom random(7);
  std::vector<Sprite> sprites(kSprites);
  for (Sprite& s : sprites) {
    s.x = random.Next() * kWidth;
    s.y = random.Next() * kHeight;
    s.half = 4 + random.Next() * 8;
    const auto grey = static_cast<std::uint32_t>(128 + random.Next() * 127);
    s.colour = 0xC0000000u | (grey << 16) | (0x80u << 8) | (255 - grey);
  }
  const bool copy = state.range(0) != 0;

  for (auto _ : state) {
    device->SetBlendMode(BlendMode::kAdditive);
    device->SetTexture(Surface::kGlowTexture);
    for (const Sprite& s : sprites)
      Box(*device, s.x - s.half, s.y - s.half, s.x + s.half, s.y + s.half, s.colour);
    device->ClearTexture();
    device->SetBlendMode(BlendMode::kMixing);
    if (copy) device->CopyToScreen(Rect{0, 0, kWidth, kHeight});
    device->FadeBackBuffer(0x60);
    device->Finish();
  }
  state.SetItemsProcessed(state.iterations() * (kSprites + 1));
}

BENCHMARK(BM_DeviceFrame)
    ->ArgName("copy")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace lv
