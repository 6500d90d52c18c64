// The shows on every monitor, on a platform with no window system: a table of monitor layouts
// and their changes (plugged in, unplugged, resized, a new scale, a surface that fails or is
// closed) in each monitor mode, and what follows: the surfaces there are and what they are for,
// the shows that join Main (their seeds, their scenes' sizes) and leave it, and when a monitor
// whose show failed is tried again.
#include "shows/monitor_shows.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "base/errors.h"
#include "base/random.h"
#include "fake_platform.h"
#include "sim/windowless_services.h"

namespace lv {
namespace {

constexpr std::uint64_t kFirstSeed = 40;

// A monitor of `layoutWidth` x `layoutHeight` layout units at `scale` device pixels each.
Monitor M(const char* name, int x, int y, int layoutWidth, int layoutHeight, int scale = 1,
          bool primary = false) {
  return Monitor{static_cast<std::uint64_t>(name[0]),
                 name,
                 x,
                 y,
                 layoutWidth,
                 layoutHeight,
                 layoutWidth * scale,
                 layoutHeight * scale,
                 scale,
                 primary};
}

const char* UseName(SurfaceUse use) {
  switch (use) {
    case SurfaceUse::kDrawn:
      return "drawn";
    case SurfaceUse::kBlack:
      return "black";
    case SurfaceUse::kMirror:
      return "mirror";
  }
  return "?";
}

// Which of the seeds after the first a scene's source was seeded with, by its first number.
int SeedOf(Scene& scene) {
  const float first = scene.Rnd();
  for (int n = 0; n < 32; ++n)
    if (SeededRandom(kFirstSeed + static_cast<std::uint64_t>(n)).Next() == first) return n;
  return -1;
}

struct Step {
  const char* what;
  std::vector<Monitor> monitors;
  // "A drawn 64x48@1 B black 32x32@1 | +0 96x48 | -1": the surfaces there are, in the order
  // made; each show that joined (its seed after the first, its scene's size); how many left.
  std::string after;
  std::set<std::string> failing = {};
  const char* closes = nullptr;  // the name of the monitor whose surfaces the system closes
};

struct Case {
  const char* what;
  MonitorMode mode;
  std::vector<Step> steps;
  bool mirrors = true;
};

struct Rig {
  test::FakePlatform platform;
  NoCursor cursor;
  ThrowingEnd end;
  std::ostringstream diagnostics;
  MonitorShows shows;
  explicit Rig(MonitorMode mode)
      : shows(platform, cursor, end, diagnostics, ShowsOptions{mode, {}, {}, kFirstSeed}) {}

  std::string Take(ShowChanges& changes) {
    std::ostringstream out;
    for (const test::FakeSurface* surface : platform.surfaces) {
      out << surface->GetMonitor().name << ' ' << UseName(surface->Use()) << ' '
          << surface->Pixels().width << 'x' << surface->Pixels().height << '@' << surface->Scale()
          << ' ';
    }
    out << '|';
    for (const Show& show : changes.joining)
      out << " +" << SeedOf(*show.scene) << ' ' << show.scene->screenWidth << 'x'
          << show.scene->screenHeight;
    out << " | -" << changes.leaving.size();
    return out.str();
  }
};

void Play(const Case& c) {
  SCOPED_TRACE(c.what);
  Rig rig(c.mode);
  rig.platform.mirrors = c.mirrors;
  bool first = true;
  for (const Step& step : c.steps) {
    SCOPED_TRACE(step.what);
    rig.platform.Set(step.monitors);
    rig.platform.failing = step.failing;
    if (step.closes) {
      for (test::FakeSurface* surface : rig.platform.surfaces)
        if (surface->GetMonitor().name == step.closes) surface->Close();
    }
    ShowChanges changes;
    if (first) {
      try {
        rig.shows.CoverMonitors();
      } catch (const RuntimeError&) {
        EXPECT_EQ("throws", step.after);
        return;
      }
      first = false;
    }
    rig.shows.Update(changes);
    EXPECT_EQ(rig.Take(changes), step.after);
  }
}

const Monitor kA = M("A", 0, 0, 64, 48), kB = M("B", 64, 0, 32, 32);
const Monitor kBig = M("A", 0, 0, 80, 60);    // A at another resolution
const Monitor kA2 = M("A", 0, 0, 64, 48, 2);  // A at scale 2, the same layout size
const Monitor kC = M("C", 96, 0, 32, 32);

TEST(MonitorShows, EachMonitorHasAShowOfItsOwn) {
  const Case cases[] = {
      {"two monitors, then one plugged in, then one unplugged",
       MonitorMode::kEach,
       {{"start", {kA, kB}, "A drawn 64x48@1 B drawn 32x32@1 | +0 64x48 +1 32x32 | -0"},
        {"nothing changes", {kA, kB}, "A drawn 64x48@1 B drawn 32x32@1 | | -0"},
        {"C plugged in",
         {kA, kB, kC},
         "A drawn 64x48@1 B drawn 32x32@1 C drawn 32x32@1 | +2 32x32 | -0"},
        {"B unplugged", {kA, kC}, "A drawn 64x48@1 C drawn 32x32@1 | | -1"}}},
      {"a new resolution and a new scale keep the show, at the new size",
       MonitorMode::kEach,
       {{"start", {kA}, "A drawn 64x48@1 | +0 64x48 | -0"},
        {"resized", {kBig}, "A drawn 80x60@1 | | -0"},
        {"back, at scale 2", {kA2}, "A drawn 128x96@2 | | -0"}}},
      {"a monitor inside another gets no show",
       MonitorMode::kEach,
       {{"start", {kA, M("I", 10, 10, 20, 20)}, "A drawn 64x48@1 | +0 64x48 | -0"}}},
      {"a monitor whose surface fails is tried again at the next change, and only then",
       MonitorMode::kEach,
       {{"start, B failing", {kA, kB}, "A drawn 64x48@1 | +0 64x48 | -0", {"B"}},
        {"B would start now, but nothing changed", {kA, kB}, "A drawn 64x48@1 | | -0"},
        {"C plugged in: B tried again",
         {kA, kB, kC},
         "A drawn 64x48@1 B drawn 32x32@1 C drawn 32x32@1 | +2 32x32 +3 32x32 | -0"}}},
      {"a surface the system closes ends its show until the next change",
       MonitorMode::kEach,
       {{"start", {kA, kB}, "A drawn 64x48@1 B drawn 32x32@1 | +0 64x48 +1 32x32 | -0"},
        {"B closed", {kA, kB}, "A drawn 64x48@1 | | -1", {}, "B"},
        {"C plugged in: B again",
         {kA, kB, kC},
         "A drawn 64x48@1 B drawn 32x32@1 C drawn 32x32@1 | +2 32x32 +3 32x32 | -0"}}},
      {"no monitor starts", MonitorMode::kEach, {{"start", {kA}, "throws", {"A"}}}},
  };
  for (const Case& c : cases) Play(c);
}

TEST(MonitorShows, TheSharedModesBuildOneShowAnewAtEveryChange) {
  const Monitor primaryB = M("B", 64, 0, 32, 32, 1, true);
  const Case cases[] = {
      {"span: one scene over the bounding box, a part per monitor",
       MonitorMode::kSpan,
       {{"start", {kA, kB}, "A drawn 64x48@1 B drawn 32x32@1 | +0 96x48 | -0"},
        {"nothing changes", {kA, kB}, "A drawn 64x48@1 B drawn 32x32@1 | | -0"},
        {"C plugged in",
         {kA, kB, kC},
         "A drawn 64x48@1 B drawn 32x32@1 C drawn 32x32@1 | +1 128x48 | -1"}}},
      {"span over mixed scales: every part at the largest",
       MonitorMode::kSpan,
       {{"start",
         {kA, M("B", 64, 0, 32, 32, 2)},
         "A drawn 128x96@2 B drawn 64x64@2 | +0 192x96 | -0"}}},
      {"mirror: the lead draws, the others are copies",
       MonitorMode::kMirror,
       {{"start", {kA, kB}, "A drawn 64x48@1 B mirror 32x32@1 | +0 64x48 | -0"},
        {"A resized: built anew", {kBig, kB}, "A drawn 80x60@1 B mirror 32x32@1 | +1 80x60 | -1"}}},
      {"mirror without copies: every monitor draws the lead's scene",
       MonitorMode::kMirror,
       {{"start", {kA, kB}, "A drawn 64x48@1 B drawn 32x32@1 | +0 64x48 | -0"}},
       false},
      {"primary: the primary monitor leads, the others are black",
       MonitorMode::kPrimary,
       {{"start", {kA, primaryB}, "B drawn 32x32@1 A black 64x48@1 | +0 32x32 | -0"},
        {"B unplugged: A leads", {kA}, "A drawn 64x48@1 | +1 64x48 | -1"}}},
      {"a failing show is tried again at the next change",
       MonitorMode::kSpan,
       {{"start, B failing", {kA, kB}, "throws", {"B"}}}},
      {"a shared show that fails later leaves none until the next change",
       MonitorMode::kPrimary,
       {{"start", {kA, kB}, "A drawn 64x48@1 B black 32x32@1 | +0 64x48 | -0"},
        {"C plugged in, failing", {kA, kB, kC}, "| | -1", {"C"}},
        {"nothing changes", {kA, kB, kC}, "| | -0"},
        {"C unplugged", {kA, kB}, "A drawn 64x48@1 B black 32x32@1 | +2 64x48 | -0"}}},
      {"a surface of the shared show closed: built anew",
       MonitorMode::kPrimary,
       {{"start", {kA, kB}, "A drawn 64x48@1 B black 32x32@1 | +0 64x48 | -0"},
        {"B closed", {kA, kB}, "A drawn 64x48@1 B black 32x32@1 | +1 64x48 | -1", {}, "B"}}},
  };
  for (const Case& c : cases) Play(c);
}

}  // namespace
}  // namespace lv
