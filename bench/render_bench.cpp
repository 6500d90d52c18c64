// CPU cost of each display method for a full pool of 2048 mixed particles, on a device that
// only counts the quads it is sent: projection, tail direction, vertex writing and the call
// per quad, without the GPU. Arg: DrawMethod 0 EasyDraw, 1 SpeedyDraw, 2 NormalDraw, 3 OldDraw.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>

#include "platform/graphics_device.h"
#include "platform/numbers.h"
#include "platform/random.h"
#include "render/renderer.h"
#include "sim/tables.h"

namespace lv {
namespace {

class CountingDevice : public GraphicsDevice {
 public:
  void ColorFill(Surface, Rect, std::uint32_t) override {}
  void CopyToScreen(Rect) override {}
  void DrawFilledCircle(Surface, int, int, int, std::uint32_t) override {}
  void SetTextStyle(Surface, TextStyle) override {}
  void DrawText(Surface, int, int, std::string_view) override {}
  void SetRenderState(RenderState, int) override {}
  void SetTextureStageState(TextureStageState, int) override {}
  void SetTexture(Surface) override {}
  void ClearTexture() override {}
  void DrawQuad(const Vertex (&quad)[4]) override {
    ++quads;
    benchmark::DoNotOptimize(quad[0].sx);
  }
  void BeginScene() override {}
  void EndScene() override {}
  std::int64_t quads = 0;
};

std::int16_t Draw(SeededRandom& random, double lo, double hi) {
  return static_cast<std::int16_t>(std::lround(lo + (hi - lo) * random.Next()));
}

// Every slot live: shells, stars and sparks of all kinds over the launch field, moving every
// way, with the camera 4000 units off turned by 30 degrees, as in a busy display.
void FillScene(Scene& s, SeededRandom& random) {
  s.ScreenWidth = 1920;
  s.ScreenHeight = 1080;
  s.UseTexture = 1;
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
    p.kind = Draw(random, 1, 20);
    s.pool.SlotUsed[i] = kSlotLive;
  }
}

void BM_DisplayMethod(benchmark::State& state) {
  SeededRandom random{2048};
  auto scene = std::make_unique<Scene>(random);
  FillScene(*scene, random);
  scene->DrawMethod = static_cast<std::int16_t>(state.range(0));
  CountingDevice device;
  Renderer renderer(*scene, device);
  for (auto _ : state) renderer.DrawParticles();
  state.SetItemsProcessed(state.iterations() * kPoolSize);
  state.counters["quads/frame"] =
      static_cast<double>(device.quads) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_DisplayMethod)->DenseRange(0, 3)->ArgName("method");

}  // namespace
}  // namespace lv
