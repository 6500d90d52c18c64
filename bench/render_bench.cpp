// CPU cost of each display method for a full pool of 2048 mixed particles, on a device that
// only counts the quads it is sent: projection, tail direction, vertex writing and the call
// per quad, without the GPU. Arg: drawMethod 0 EasyDraw, 1 SpeedyDraw, 2 NormalDraw, 3 OldDraw.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "base/random.h"
#include "bench/busy_scene.h"
#include "render/graphics_device.h"
#include "render/renderer.h"

namespace lv {
namespace {

class CountingDevice : public GraphicsDevice {
 public:
  void ColorFill(Surface, Rect, std::uint32_t) override {}
  void CopyToScreen(Rect) override {}
  void DrawFilledCircle(Surface, int, int, int, std::uint32_t) override {}
  void SetTextStyle(Surface, TextStyle) override {}
  void DrawText(Surface, int, int, std::string_view) override {}
  TextExtent MeasureText(std::string_view) override { return {}; }
  void SetBlendMode(BlendMode) override {}
  void SetMagnificationFilter(TextureFilter) override {}
  void SetTexture(Surface) override {}
  void ClearTexture() override {}
  void DrawQuad(const Vertex (&quad)[4]) override {
    ++quads;
    benchmark::DoNotOptimize(quad[0].sx);
  }
  void FadeBackBuffer(std::uint8_t) override {}
  std::int64_t quads = 0;
};

void BM_DisplayMethod(benchmark::State& state) {
  SeededRandom random{2048};
  auto scene = std::make_unique<Scene>(random);
  bench::FillBusyScene(*scene, random);
  scene->drawMethod = static_cast<std::int16_t>(state.range(0));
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
