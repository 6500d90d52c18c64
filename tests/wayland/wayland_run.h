// What the tests of the built program on a real headless compositor share: the compositor of
// the test's own (sway or weston, tests/wayland/compositor.h), a copy of the program the
// unprivileged user may run, started with its protocol log on standard error, and what an
// output's screenshot says. Screenshots of every output at once come from grim's picture of the
// whole layout.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "compositor.h"
#include "protocol_log.h"
#include "support/pixels.h"
#include "support/program.h"
#include "support/temp_dir.h"

namespace lv {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test::Compositor;
using test::ProtocolLog;

inline constexpr auto kLit = 10s;        // the first bursts, on a shared machine
inline constexpr auto kEnd = 1s;         // --quit, a closed connection
inline constexpr auto kFirstFrame = 1s;  // what a lock screen waits for
inline constexpr int kOverlayLayer = 3, kBackgroundLayer = 0;

// What an output shows when nothing covers it: sway's own background, one colour.
inline QRgb Bare(const QImage& shot) { return shot.pixel(0, 0); }

// Every pixel covered (none of the bare colour left) and something drawn.
inline bool Lit(const std::optional<QImage>& shot, QRgb bare) {
  if (!shot) return false;
  for (int y = 0; y < shot->height(); ++y)
    for (int x = 0; x < shot->width(); ++x)
      if (shot->pixel(x, y) == bare) return false;
  return test::BrightPixels(*shot, shot->rect(), 64) > 0;
}

inline bool Untouched(const std::optional<QImage>& shot, QRgb bare) {
  if (!shot) return false;
  for (int y = 0; y < shot->height(); ++y)
    for (int x = 0; x < shot->width(); ++x)
      if (shot->pixel(x, y) != bare) return false;
  return true;
}

// The Qt libraries a running process has mapped that only a Qt application loads: a platform
// plugin (offscreen, wayland, xcb) and what those bring.
inline std::vector<std::string> QtPlatformMapped(pid_t pid) {
  std::vector<std::string> found;
  std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
  for (std::string line; std::getline(maps, line);) {
    const auto slash = line.find('/');
    if (slash == std::string::npos) continue;
    const std::string path = line.substr(slash);
    const bool platform = path.find("/plugins/platforms/") != std::string::npos ||
                          path.find("libQt6WaylandClient") != std::string::npos ||
                          path.find("libQt6XcbQpa") != std::string::npos;
    if (platform && std::find(found.begin(), found.end(), path) == found.end())
      found.push_back(path);
  }
  return found;
}

class WaylandRun : public test::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    for (const char* tool :
         {"/usr/bin/sway", "/usr/bin/swaymsg", "/usr/bin/grim", "/usr/bin/weston"})
      if (!fs::exists(tool)) GTEST_SKIP() << tool << " is not installed (scripts/install-deps.sh)";
    // A copy the unprivileged user may run, whatever the build folder's modes.
    saverPath = dir / "lumivane";
    fs::copy_file(LUMIVANE_EXE, saverPath);
  }

  void StartSway(const std::vector<std::string>& modes) {
    sessionCompositor = Compositor::Sway(dir, modes);
    ASSERT_EQ(sessionCompositor->Problem(), "");
  }

  std::unique_ptr<test::Program> StartSaver(
      const test::Argv& flags, const std::vector<std::pair<std::string, std::string>>& env = {}) {
    test::Argv argv{saverPath.string()};
    argv.insert(argv.end(), flags.begin(), flags.end());
    auto with = env;
    with.emplace_back("WAYLAND_DEBUG", "1");
    return std::make_unique<test::Program>(sessionCompositor->AsUser(argv),
                                           sessionCompositor->Session(with));
  }

  test::Result Quit() {
    return test::Run(sessionCompositor->AsUser({saverPath.string(), "--quit"}),
                     sessionCompositor->Session(), 10s);
  }

  fs::path saverPath;
  std::unique_ptr<Compositor> sessionCompositor;
};

}  // namespace lv
