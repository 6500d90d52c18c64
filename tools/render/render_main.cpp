// lumivane-render: the show as the saver draws it, off-screen, written as PNG frames. Main's own
// set-up and frames run on the real OpenGL device with the title picture loaded as the saver
// window loads it, the seven settings from the command line going through the saver's own
// readers, and a simulated clock that only the wait's sleeps move, as on a machine whose
// frames take no time: every frame advances by one tick (frameMs of 10 ms or more) and 30 ms
// at the saver's default. A frame file shows what the copy to the screen showed (the image
// after the overlay, the title and the camera text, before the fade). The countdown and the
// clock read a simulated wall clock instead of the system's: the local time given for the first
// frame, moving on with the simulated clock (tools/common/simulated_wall_clock.h), so that
// New Year's midnight comes out the same every run; their flags go through the saver's own
// reader of them (app/choice_flags.h).
//
//   lumivane-render [--seed N] [--size WxH] [--frames N | --seconds S] [--every N] [--out DIR]
//                   [--palette NAME] [--O1 V ... --C3 V]
//                   [--wall-time YYYY-MM-DDTHH:MM:SS [--countdown [HH:MM]] [--clock]]
//
// Needs an X server (xvfb-run will do). Exit status: 0 after the last frame, 1 when the device
// could not start, a run-time error stopped the show or a file could not be written, 2 for a
// bad command line.
#include <QImage>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <initializer_list>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "app/choice_flags.h"
#include "base/errors.h"
#include "base/random.h"
#include "gl/title_picture.h"
#include "render/renderer.h"
#include "settings/memory_store.h"
#include "settings/printable.h"
#include "sim/saver_main.h"
#include "sim/scene.h"
#include "sim/windowless_services.h"
#include "tools/common/command_line.h"
#include "tools/common/simulated_wall_clock.h"
#include "x11/qt_display.h"
#include "x11/qt_gl_context.h"
#include "x11/qt_image.h"
#include "x11/show_choices.h"

namespace lv {
namespace {

constexpr const char* kUsage =
    "usage: lumivane-render [--seed N] [--size WxH] [--frames N | --seconds S] [--every N]\n"
    "                       [--out DIR] [--palette NAME] [--O1 V] [--O2 V] [--O3 V] [--O4 V]\n"
    "                       [--C1 V] [--C2 V] [--C3 V]\n"
    "                       [--wall-time YYYY-MM-DDTHH:MM:SS [--countdown [HH:MM]] [--clock]]\n"
    "  --seed N      seed of the show's random source (default 1)\n"
    "  --size WxH    size of the screen in pixels (default 1280x720)\n"
    "  --frames N    frames to run (N >= 1)\n"
    "  --seconds S   run until S seconds of simulated time have passed (default 5)\n"
    "  --every N     write frames N, 2N, 3N, ...; 0 writes the last frame only (default 1)\n"
    "  --out DIR     folder of the frame files frame-000001.png, ... (default .)\n"
    "  --palette P   the colours the stars draw from (default standard)\n"
    "  --O1 .. --C3  the saver's settings (default: the saver's own defaults)\n"
    "  --wall-time T the local time of the first frame, YYYY-MM-DDTHH:MM:SS, moving on with\n"
    "                the frames' simulated time; --countdown and --clock need it\n"
    "  --countdown [HH:MM]\n"
    "                as the saver's: the last minute counted down to this local time, then a\n"
    "                minute of finale; without a time, to New Year's midnight\n"
    "  --clock       as the saver's: the local time in the bottom right corner\n"
    "Needs an X server; under none, run it as xvfb-run -a lumivane-render ...\n";

constexpr double kMaxSeconds = 1.0e6;  // well inside Elapsed's 32 bits of milliseconds

struct Options {
  std::uint64_t seed = 1;
  int width = 1280, height = 720;
  std::optional<std::int64_t> frames;
  std::optional<double> seconds;
  std::int64_t every = 1;
  std::filesystem::path out = ".";
  ShowChoices choices;
  RenderOptions render;
  std::optional<LocalTime> wallTime;
  MemoryStore settings;
};

void ParseSize(std::string_view text, Options& o) {
  const auto x = text.find('x');
  const auto w =
      x == std::string_view::npos ? std::nullopt : tools::ParseWhole<int>(text.substr(0, x));
  const auto h =
      x == std::string_view::npos ? std::nullopt : tools::ParseWhole<int>(text.substr(x + 1));
  // The scene keeps the screen's sides as 16-bit numbers.
  if (!w || !h || *w < 1 || *h < 1 || *w > 32767 || *h > 32767)
    throw tools::BadOption{"--size wants WxH with whole numbers 1..32767, not " +
                           QuotedValue(text)};
  o.width = *w;
  o.height = *h;
}

bool IsOption(std::string_view name) {
  for (const std::string_view known :
       std::initializer_list<std::string_view>{"seed", "size", "frames", "seconds", "every", "out",
                                               "palette", "wall-time", kCountdownFlag, kClockFlag})
    if (name == known) return true;
  return tools::FindSettingOption(name) != nullptr;
}

// --countdown [HH:MM] and --clock, their values read by the saver's own reader.
void TakeWallClockChoice(tools::CommandLine& line, std::string_view name, Options& o) {
  if (name == kClockFlag && !line.Bare())
    throw tools::BadOption{"--clock takes no value, not " + QuotedValue(line.Value())};
  const std::string_view value = name == kCountdownFlag ? line.OptionalValue() : "";
  if (const auto wrong = TakeChoice(name, value, o.choices, o.render))
    throw tools::BadOption{*wrong};
}

Options ParseOptions(tools::CommandLine& line) {
  Options o;
  while (const auto option = line.Next()) {
    const std::string_view name = *option;
    if (!IsOption(name)) throw line.Unknown();
    if (name == kCountdownFlag || name == kClockFlag) {
      TakeWallClockChoice(line, name, o);
      continue;
    }
    const std::string_view value = line.Value();

    if (name == "seed") {
      o.seed = tools::ParseSeed(value);
    } else if (name == "size") {
      ParseSize(value, o);
    } else if (name == "frames") {
      o.frames = tools::ParseCount(name, value, 1);
    } else if (name == "seconds") {
      const auto seconds = tools::ParseReal(value);
      if (!seconds || *seconds < 0 || *seconds > kMaxSeconds) {
        throw tools::BadOption{"--seconds wants a number 0..1000000, not " + QuotedValue(value)};
      }
      o.seconds = *seconds;
    } else if (name == "every") {
      o.every = tools::ParseCount(name, value, 0);
    } else if (name == "out") {
      if (value.empty()) throw tools::BadOption{"--out wants a folder"};
      o.out = std::filesystem::path(std::string(value));
    } else if (name == "palette") {
      o.choices.scene.palette = &tools::ParsePalette(value);
    } else if (name == "wall-time") {
      o.wallTime = tools::ParseWallTime(value);
      if (!o.wallTime) {
        throw tools::BadOption{
            "--wall-time wants a local time YYYY-MM-DDTHH:MM:SS on a date that exists, not " +
            QuotedValue(value)};
      }
    } else {
      tools::TakeSettingOption(o.settings, name, value);  // IsOption let only a setting through
    }
  }
  if (o.frames && o.seconds) throw tools::BadOption{"--frames and --seconds exclude each other"};
  if (!o.frames && !o.seconds) o.seconds = 5;
  // Read from the system's clock they would make every run another picture.
  if (FollowsTheWallClock(o.choices.scene, o.render) && !o.wallTime)
    throw tools::BadOption{"--countdown and --clock need --wall-time"};
  return o;
}

std::filesystem::path FramePath(const std::filesystem::path& folder, std::int64_t frame) {
  char name[32];
  std::snprintf(name, sizeof name, "frame-%06" PRId64 ".png", frame);
  return folder / name;
}

int Render(const Options& o, int& argc, char** argv) {
  std::string tried;
  const auto app = OpenDisplay(argc, argv, tried);
  if (!app) {
    std::fprintf(stderr,
                 "lumivane-render: no display to open an OpenGL context on (%s); run it under an "
                 "X server, e.g. xvfb-run -a lumivane-render ...\n",
                 tried.c_str());
    return 1;
  }
  std::error_code made;
  std::filesystem::create_directories(o.out, made);
  if (made) {
    std::fprintf(stderr, "lumivane-render: cannot make the folder %s: %s\n", o.out.c_str(),
                 made.message().c_str());
    return 1;
  }

  SeededRandom random(o.seed);
  auto scene = std::make_unique<Scene>(random);
  Scene& s = *scene;
  s.choices = o.choices.scene;
  s.screenWidth = static_cast<std::int16_t>(o.width);
  s.screenHeight = static_cast<std::int16_t>(o.height);
  std::unique_ptr<GlDevice> device;
  try {
    device = CreateOffscreenDevice(o.width, o.height);
    device->LoadImage(Surface::kTitleTexture, TitlePicture());
  } catch (const std::exception& error) {
    std::fprintf(stderr, "lumivane-render: the device cannot start: %s\n", error.what());
    return 1;
  }

  Renderer renderer(s, *device, 1, o.render);
  WindowlessServices services;
  Main main(s, renderer, services.For(o.settings, std::cerr));
  std::optional<tools::SimulatedWallClock> wallClock;
  if (FollowsTheWallClock(o.choices.scene, o.render))
    main.FollowWallClock(wallClock.emplace(*o.wallTime, services.clock));

  // Elapsed counts whole milliseconds; S seconds are reached once it is at least this.
  const auto until = o.seconds ? static_cast<std::int32_t>(std::ceil(*o.seconds * 1000)) : 0;
  std::int64_t frame = 0, written = 0;
  try {
    main.SetUp();
    for (;;) {
      ++frame;
      main.Frame();
      const bool last = o.frames ? frame >= *o.frames : s.elapsed >= until;
      if (o.every > 0 ? frame % o.every == 0 : last) {
        // The off-screen screen still holds this frame's copy: the fade went to BackBuffer.
        // Light compression (80): frames are mostly bound for a video encoder, and zlib's
        // default level takes half again as long for a third less size.
        const std::filesystem::path path = FramePath(o.out, frame);
        if (!ToQImage(device->ReadScreen())
                 .save(QString::fromStdString(path.string()), "PNG", 80)) {
          std::fprintf(stderr, "lumivane-render: cannot write %s\n", path.c_str());
          return 1;
        }
        ++written;
      }
      if (last) break;
    }
  } catch (const RuntimeError& error) {
    std::fprintf(stderr, "lumivane-render: stopped at frame %" PRId64 ": %s\n", frame,
                 error.what());
    return 1;
  }
  // The fade's area per frame, in tiles of BackBuffer, against all of them.
  const GlDevice::FadeArea faded = device->FadedSoFar();
  std::printf("frames %" PRId64 " written %" PRId64 " elapsed_ms %" PRId32
              " live %d faded_tiles_per_frame %.1f of %d\n",
              frame, written, s.elapsed, s.liveCount,
              static_cast<double>(faded.fadedTiles) / static_cast<double>(frame), faded.tiles);
  return 0;
}

}  // namespace
}  // namespace lv

int main(int argc, char** argv) {
  return lv::tools::RunTool(
      argc, argv, "lumivane-render", lv::kUsage, lv::ParseOptions,
      [&](const lv::Options& options) { return lv::Render(options, argc, argv); });
}
