// The saver on several monitors, run as a user runs it ("/S") on an X server of the test's
// own whose screen RandR monitors split, as two monitors side by side on a desk. Monitors
// removed and set again during the show stand in for unplugging and plugging them; a scale
// factor for one of them stands in for a high-density screen. Most cases draw no particles
// (display method 4, an edited store), so that what is lit on the screen is the overlay alone.
#include <gtest/gtest.h>

#include <QImage>
#include <QRect>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "monitor_rig.h"
#include "support/files.h"
#include "support/monitor_mode_cases.h"
#include "support/pixels.h"
#include "support/program.h"
#include "support/temp_dir.h"

namespace lv {
namespace {

using namespace std::chrono_literals;
using test::MonitorRig;
using test::Program;
using Areas = std::vector<QRect>;

const QSize kDesk(2560, 720);
const QRect kLeft(0, 0, 1280, 720);
const QRect kRight(1280, 0, 1280, 720);
// Failure bounds only: every wait ends as soon as what it waits for is there. A loaded machine
// (a full test run beside other builds) may take many seconds for the first frames.
constexpr auto kWindowWait = 60s;
constexpr auto kShown = 60s;

std::string Describe(const Areas& areas) {
  std::string text;
  for (const QRect& a : areas) {
    text += " " + std::to_string(a.width()) + "x" + std::to_string(a.height()) + "+" +
            std::to_string(a.x()) + "+" + std::to_string(a.y());
  }
  return text.empty() ? " none" : text;
}

class MonitorsTest : public ::testing::Test {
 public:
  // Two monitors side by side: the output goes to L, R has none.
  static bool SplitInTwo(const MonitorRig& rig) {
    return rig.SetMonitor("R", kRight, "none") && rig.SetMonitor("L", kLeft, "screen");
  }

  // No particles: only the overlay lights the screen.
  void DrawNoParticles() { test::Spit(config.Path() / "Lumivane2.ini", "[Option]\nC1=4\n"); }

  // "/S", or the flags `flags` (the flag mode's full screen).
  std::unique_ptr<Program> StartSaver(
      const MonitorRig& rig, const std::vector<std::pair<std::string, std::string>>& with = {},
      const test::Argv& flags = {"/S"}) {
    std::vector<std::pair<std::string, std::string>> env{
        {"QT_QPA_PLATFORM", "xcb"},
        {"XDG_CONFIG_HOME", config.Path().string()},
        {"XDG_RUNTIME_DIR", runtime.Path().string()}};
    env.insert(env.end(), with.begin(), with.end());
    test::Argv argv{LUMIVANE_EXE};
    argv.insert(argv.end(), flags.begin(), flags.end());
    auto saver = std::make_unique<Program>(argv, rig.Environment(env));
    EXPECT_GT(saver->Pid(), 0) << saver->Err();
    return saver;
  }

  // Whether the saver's mapped windows come to cover exactly `areas` while it runs.
  static ::testing::AssertionResult WindowsCover(const MonitorRig& rig, Program& saver,
                                                 const Areas& areas) {
    Areas seen;
    const bool covered = test::WaitUntil(
        [&] {
          seen = rig.VisibleAreas(saver.Pid());
          return seen == areas || !saver.Running();
        },
        kWindowWait);
    if (covered && saver.Running()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "windows" << Describe(seen) << ", wanted" << Describe(areas) << "; " << saver.Err();
  }

  // A click on the saver's window over `area`, which ends the saver with status 0.
  static void EndWithAClick(const MonitorRig& rig, Program& saver, const QRect& area) {
    const auto windows = rig.VisibleWindows(saver.Pid());
    const auto window = std::find_if(windows.begin(), windows.end(),
                                     [&](const MonitorRig::Window& w) { return w.area == area; });
    ASSERT_NE(window, windows.end()) << "no window over" << Describe({area});
    ASSERT_TRUE(rig.Click(*window));
    EXPECT_EQ(saver.WaitExit(5s), 0) << saver.Err();
  }

  // Waits until `area` of the screen is lit exactly over `lit`.
  static ::testing::AssertionResult LitExactly(const MonitorRig& rig, const QRect& area,
                                               const QRect& lit) {
    QRect seen;
    if (test::WaitUntil([&] { return (seen = test::LitArea(rig.Screenshot(), area)) == lit; },
                        kShown)) {
      return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "lit" << Describe({seen}) << " in" << Describe({area})
                                         << ", wanted" << Describe({lit});
  }

  // Settings and the single-instance lock of the test's own.
  test::TempDir config, runtime;
};

enum class Side { kLeftMonitor, kRightMonitor };

class TwoMonitors : public MonitorsTest, public ::testing::WithParamInterface<Side> {};

TEST_P(TwoMonitors, BothShowFireworksAndOneClickOnEitherEndsTheSaver) {
  const MonitorRig rig(kDesk);
  ASSERT_FALSE(rig.DisplayName().empty()) << "no Xvfb";
  ASSERT_TRUE(SplitInTwo(rig));
  const auto saver = StartSaver(rig);
  ASSERT_TRUE(WindowsCover(rig, *saver, {kLeft, kRight}));

  // The sky of each monitor, between the title and the camera text, where the first shells
  // burst a few seconds in.
  const auto sky = [](const QRect& monitor) { return monitor.adjusted(0, 140, 0, -30); };
  int left = 0, right = 0;
  test::WaitUntil(
      [&] {
        const QImage shot = rig.Screenshot();
        left = test::BrightPixels(shot, sky(kLeft), 64);
        right = test::BrightPixels(shot, sky(kRight), 64);
        return left >= 200 && right >= 200;
      },
      kShown);
  std::cout << "bright pixels in the sky: left " << left << ", right " << right << '\n';
  EXPECT_GE(left, 200);
  EXPECT_GE(right, 200);

  EndWithAClick(rig, *saver, GetParam() == Side::kLeftMonitor ? kLeft : kRight);
}

INSTANTIATE_TEST_SUITE_P(Saver, TwoMonitors,
                         ::testing::Values(Side::kLeftMonitor, Side::kRightMonitor),
                         [](const auto& row) {
                           return std::string(row.param == Side::kLeftMonitor ? "ClickLeft"
                                                                              : "ClickRight");
                         });

TEST_F(MonitorsTest, AMonitorThatMirrorsAnotherGetsNoSecondShow) {
  const MonitorRig rig(kDesk);
  ASSERT_FALSE(rig.DisplayName().empty()) << "no Xvfb";
  ASSERT_TRUE(SplitInTwo(rig));
  ASSERT_TRUE(rig.SetMonitor("M", kRight, "none"));
  DrawNoParticles();
  const auto saver = StartSaver(rig);
  ASSERT_TRUE(WindowsCover(rig, *saver, {kLeft, kRight}));
  // Still two once the shows draw: every show starts before the first frame, so none comes
  // late for the mirror.
  ASSERT_TRUE(LitExactly(rig, QRect(1880, 20, 680, 200), QRect(2304, 20, 256, 108)));
  EXPECT_EQ(rig.VisibleAreas(saver->Pid()), (Areas{kLeft, kRight}));
  EndWithAClick(rig, *saver, kLeft);
}

TEST_F(MonitorsTest, AMonitorUnpluggedLosesItsWindowAndOnePluggedInGetsAShow) {
  const MonitorRig rig(kDesk);
  ASSERT_FALSE(rig.DisplayName().empty()) << "no Xvfb";
  ASSERT_TRUE(SplitInTwo(rig));
  DrawNoParticles();
  const auto saver = StartSaver(rig);
  ASSERT_TRUE(WindowsCover(rig, *saver, {kLeft, kRight}));

  ASSERT_TRUE(rig.Xrandr({"--delmonitor", "R"}));
  ASSERT_TRUE(WindowsCover(rig, *saver, {kLeft}));
  EXPECT_TRUE(LitExactly(rig, kRight, QRect())) << "nothing of the saver is left there";

  // Back, smaller: a show of its own, its title at its own top right.
  const QRect smaller(1280, 0, 1000, 600);
  ASSERT_TRUE(rig.SetMonitor("R", smaller, "none"));
  ASSERT_TRUE(WindowsCover(rig, *saver, {kLeft, smaller}));
  EXPECT_TRUE(LitExactly(rig, QRect(1880, 20, 400, 200), QRect(2024, 20, 256, 108)));
  // The left one went on: its title has not gone black and come back.
  EXPECT_TRUE(LitExactly(rig, QRect(600, 20, 680, 200), QRect(1024, 20, 256, 108)));

  EndWithAClick(rig, *saver, smaller);
}

TEST_F(MonitorsTest, AScreenThatChangesItsResolutionGetsItsBackBufferAtTheNewSize) {
  const MonitorRig rig(QSize(1280, 720));
  ASSERT_FALSE(rig.DisplayName().empty()) << "no Xvfb";
  ASSERT_TRUE(rig.Xrandr(
      {"--newmode", "lv1024", "60", "1024", "1100", "1200", "1300", "600", "610", "620", "630"}));
  ASSERT_TRUE(rig.Xrandr({"--addmode", "screen", "lv1024"}));
  DrawNoParticles();
  const auto saver = StartSaver(rig);
  ASSERT_TRUE(WindowsCover(rig, *saver, {QRect(0, 0, 1280, 720)}));
  ASSERT_TRUE(LitExactly(rig, QRect(600, 20, 680, 200), QRect(1024, 20, 256, 108)));

  ASSERT_TRUE(rig.Xrandr({"--output", "screen", "--mode", "lv1024"}));
  ASSERT_TRUE(WindowsCover(rig, *saver, {QRect(0, 0, 1024, 600)}));
  // The title at the top right of the new width: the scene knows it, BackBuffer has it.
  EXPECT_TRUE(LitExactly(rig, QRect(600, 20, 680, 200), QRect(768, 20, 256, 108)));

  EndWithAClick(rig, *saver, QRect(0, 0, 1024, 600));
}

// R at twice the density: in device pixels its overlay is twice as large as L's, each piece at
// twice L's distance from its monitor's corner, which is the same physical place.
TEST_F(MonitorsTest, AtRatioTwoTheOverlayIsTwiceAsLargeAtTheSamePhysicalPlace) {
  const MonitorRig rig(kDesk);
  ASSERT_FALSE(rig.DisplayName().empty()) << "no Xvfb";
  ASSERT_TRUE(SplitInTwo(rig));
  DrawNoParticles();
  const auto saver = StartSaver(rig, {{"QT_SCREEN_SCALE_FACTORS", "L=1;R=2"}});
  ASSERT_TRUE(WindowsCover(rig, *saver, {kLeft, kRight}));

  // Where to look and what is lit there, from each monitor's top left corner.
  const struct {
    const char* what;
    QRect onLeft, litLeft, onRight, litRight;
  } cases[] = {
      {"gauges", QRect(0, 18, 300, 40), QRect(0, 20, 104, 25), QRect(0, 36, 600, 80),
       QRect(0, 40, 208, 50)},
      // R's bar runs on under its title, beyond what is looked at.
      {"count bar", QRect(0, 0, 760, 12), QRect(0, 0, 514, 8), QRect(0, 0, 760, 24),
       QRect(0, 0, 760, 16)},
      {"title", QRect(600, 20, 680, 200), QRect(1024, 20, 256, 108), QRect(600, 40, 680, 400),
       QRect(768, 40, 512, 216)},
      {"load bar", QRect(400, 660, 1, 60), QRect(400, 715, 1, 5), QRect(800, 640, 1, 80),
       QRect(800, 710, 1, 10)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(LitExactly(rig, c.onLeft, c.litLeft));
    const QPoint r = kRight.topLeft();
    EXPECT_TRUE(LitExactly(rig, c.onRight.translated(r), c.litRight.translated(r)));
  }

  EndWithAClick(rig, *saver, kRight);
}

// The monitor modes on the same two monitors (--monitors, the flag mode's full screen).
TEST_F(MonitorsTest, SpanPutsTheTitleAtTheTopRightOfTheWholeDesk) {
  const MonitorRig rig(kDesk);
  ASSERT_FALSE(rig.DisplayName().empty()) << "no Xvfb";
  ASSERT_TRUE(SplitInTwo(rig));
  DrawNoParticles();
  const auto saver = StartSaver(rig, {}, {"--monitors", "span"});
  ASSERT_TRUE(WindowsCover(rig, *saver, {kLeft, kRight}));
  EXPECT_TRUE(LitExactly(rig, QRect(1880, 20, 680, 200), QRect(2304, 20, 256, 108)));
  EXPECT_TRUE(LitExactly(rig, QRect(600, 20, 680, 200), QRect())) << "no title on the left";
  EndWithAClick(rig, *saver, kRight);
}

// The table every host's rig runs (tests/support/monitor_mode_cases.h): R, Qt's primary monitor
// (the first RandR monitor), leads on the right; L, the other, lies left of it with the output.
class X11ModesRig final : public test::ModesRig {
 public:
  explicit X11ModesRig(MonitorsTest& test) : test_(test) {}

  bool Start(QSize lead, QSize other, const test::Argv& flags) override {
    rig_ = std::make_unique<MonitorRig>(QSize(other.width() + lead.width(), lead.height()));
    lead_ = QRect(QPoint(other.width(), 0), lead);
    other_ = QRect(QPoint(0, 0), other);
    if (rig_->DisplayName().empty()) {
      ADD_FAILURE() << "no Xvfb";
      return false;
    }
    if (!rig_->SetMonitor("R", lead_, "none") || !rig_->SetMonitor("L", other_, "screen")) {
      ADD_FAILURE() << "no RandR monitors";
      return false;
    }
    saver_ = test_.StartSaver(*rig_, {}, flags);
    const ::testing::AssertionResult covered = test_.WindowsCover(*rig_, *saver_, {other_, lead_});
    EXPECT_TRUE(covered);
    return covered;
  }
  std::optional<QImage> Picture() override { return rig_->Screenshot(); }
  QRect LeadArea() const override { return lead_; }
  QRect OtherArea() const override { return other_; }
  std::string Err() override { return saver_ ? saver_->Err() : std::string(); }
  void Stop() override {
    test_.EndWithAClick(*rig_, *saver_, lead_);
    saver_.reset();
    rig_.reset();
  }

 private:
  MonitorsTest& test_;
  std::unique_ptr<MonitorRig> rig_;
  std::unique_ptr<Program> saver_;
  QRect lead_, other_;
};

TEST_F(MonitorsTest, TheMonitorModesShowWhatTheyMust) {
  X11ModesRig rig(*this);
  test::RunModeCases(rig, QSize(1280, 720));
}

}  // namespace
}  // namespace lv
