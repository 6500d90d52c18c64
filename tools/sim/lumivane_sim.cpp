// lumivane-sim: the saver's simulation without a window. Main's own set-up prepares the scene
// from the seven settings (given on the command line, converted exactly as the saver converts
// its stored ones), then each frame runs the camera step, the launch step and the particle
// pass with a Step of the caller's choosing. Prints one line per frame and a summary of what
// the sky did: launches, the bursts by pattern, small bursts, pops, the peak live count and
// the particles the pool had no room for.
//
//   lumivane-sim [--seed N] [--frames N] [--step N | --step A:B] [--palette NAME]
//                [--O1 V ... --C3 V] [--quiet]
//
// Exit status: 0 after the last frame, 1 when a run-time error (a 16-bit overflow) stopped the
// sky, 2 for a bad command line.
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>

#include "base/errors.h"
#include "base/random.h"
#include "settings/memory_store.h"
#include "settings/printable.h"
#include "sim/bursts/bursts.h"
#include "sim/frame_steps.h"
#include "sim/saver_main.h"
#include "sim/windowless_services.h"
#include "tools/common/command_line.h"

namespace lv {
namespace {

constexpr const char* kUsage =
    "usage: lumivane-sim [--seed N] [--frames N] [--step N | --step A:B] [--palette NAME]\n"
    "                    [--O1 V] [--O2 V] [--O3 V] [--O4 V] [--C1 V] [--C2 V] [--C3 V] "
    "[--quiet]\n"
    "  --seed N     seed of the sky's random source (default 1)\n"
    "  --frames N   frames to run (default 1000)\n"
    "  --step N     ticks every frame advances (default 1); A:B draws each frame's Step\n"
    "               uniformly from A..B with a generator of its own, seeded from --seed\n"
    "  --palette P  the colours the stars draw from (default standard)\n"
    "  --O1 .. --C3 the saver's settings (default: the saver's own defaults)\n"
    "  --quiet      only the summary, no line per frame\n";

constexpr int kMaxStep = 1000;  // a wait never measures more than a second at once

// Draws nothing: the tool has no window.
class NoDisplay : public Display {
 public:
  void DrawGlowSprite() override {}
  void ClearBackBuffer() override {}
  void PrepareText() override {}
  void StartScene() override {}
  void DrawParticles() override {}
  void ComposeFirstHalf() override {}
  void ComposeSecondHalf() override {}
};

struct Options {
  std::uint64_t seed = 1;
  std::int64_t frames = 1000;
  int stepLow = 1, stepHigh = 1;
  bool quiet = false;
  const NamedPalette* palette = &StandardPalette();
  MemoryStore settings;
};

int ParseStep(std::string_view text, std::string_view whole) {
  const auto step = tools::ParseWhole<int>(text);
  if (!step || *step < 0 || *step > kMaxStep) {
    throw tools::BadOption{"--step wants whole numbers 0.." + std::to_string(kMaxStep) + ", not " +
                           QuotedValue(whole)};
  }
  return *step;
}

Options ParseOptions(tools::CommandLine& line) {
  Options o;
  while (const auto option = line.Next()) {
    const std::string_view name = *option;
    if (name == "quiet" && line.Bare()) {
      o.quiet = true;
      continue;
    }
    const std::string_view value = line.Value();

    if (name == "seed") {
      o.seed = tools::ParseSeed(value);
    } else if (name == "frames") {
      o.frames = tools::ParseCount(name, value, 0);
    } else if (name == "step") {
      const auto colon = value.find(':');
      o.stepLow = ParseStep(value.substr(0, colon), value);
      o.stepHigh =
          colon == std::string_view::npos ? o.stepLow : ParseStep(value.substr(colon + 1), value);
      if (o.stepLow > o.stepHigh) {
        throw tools::BadOption{"--step A:B wants A no larger than B, not " + QuotedValue(value)};
      }
    } else if (name == "palette") {
      o.palette = &tools::ParsePalette(value);
    } else if (!tools::TakeSettingOption(o.settings, name, value)) {
      throw line.Unknown();
    }
  }
  return o;
}

std::int64_t TotalBursts(const Scene& s) {
  std::int64_t n = 0;
  for (const std::int64_t count : s.stats.bursts) n += count;
  return n;
}

int Run(const Options& o) {
  SeededRandom random(o.seed);
  // Step is drawn from a generator of its own: it takes nothing from the sky's sequence.
  SeededRandom steps(o.seed ^ 0x9E3779B97F4A7C15ull);
  auto scene = std::make_unique<Scene>(random);
  Scene& s = *scene;
  s.choices.palette = o.palette;
  WindowlessServices services;
  NoDisplay display;
  Main main(s, display, services.For(o.settings, std::cerr));

  int peak = 0;
  std::int64_t frame = 0;
  try {
    main.SetUp();
    const int span = o.stepHigh - o.stepLow + 1;
    for (frame = 1; frame <= o.frames; ++frame) {
      const int drawn = static_cast<int>(steps.Next() * static_cast<double>(span));
      s.step = static_cast<std::int16_t>(o.stepLow + drawn);
      CameraStep(s);
      LaunchStep(s);
      ParticlePass(s);
      if (s.liveCount > peak) peak = s.liveCount;
      if (!o.quiet) {
        std::printf("frame %" PRId64 " step %d live %d launches %" PRId64 " bursts %" PRId64
                    " yaw %d dist %.1f\n",
                    frame, s.step, s.liveCount, s.stats.launches, TotalBursts(s), s.camYaw,
                    s.camDist);
      }
    }
    frame = o.frames;
  } catch (const RuntimeError& error) {
    std::fflush(stdout);
    std::fprintf(stderr, "lumivane-sim: stopped at frame %" PRId64 ": %s\n", frame, error.what());
    return 1;
  }

  std::printf("frames %" PRId64 "\n", frame);
  std::printf("launches %" PRId64 "\n", s.stats.launches);
  for (int c = 0; c < kPatternCount; ++c) {
    std::printf("%s %" PRId64 "\n", kPatternNames[c], s.stats.bursts[c]);
  }
  std::printf("small_bursts %" PRId64 "\n", s.stats.smallBursts);
  std::printf("pops %" PRId64 "\n", s.stats.pops);
  std::printf("peak_live %d\n", peak);
  std::printf("dropped %" PRId64 "\n", s.pool.dropped);
  return 0;
}

}  // namespace
}  // namespace lv

int main(int argc, char** argv) {
  return lv::tools::RunTool(argc, argv, "lumivane-sim", lv::kUsage, lv::ParseOptions, lv::Run);
}
