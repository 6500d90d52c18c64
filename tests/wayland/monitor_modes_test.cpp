// The monitor modes of the flag mode's full screen on a real headless sway with two outputs side
// by side (sway places HEADLESS-2 right of HEADLESS-1): one sky spanning both, one picture
// mirrored on both, the show on the first output with the other black. Looked at whole, with
// grim's picture of the layout, so both outputs come from the same moment.
#include <gtest/gtest.h>

#include <QColor>
#include <algorithm>
#include <chrono>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "support/monitor_mode_cases.h"
#include "wayland_run.h"

namespace lv {
namespace {

// A failure bound only: every wait ends once what it waits for is there.
constexpr auto kShown = std::chrono::seconds(60);

class WaylandMonitorModes : public WaylandRun {
 public:
  // Sway on outputs of `modes`, every one there before the saver starts, which the test then
  // starts with `flags` and waits for until it covers the first output.
  std::unique_ptr<test::Program> StartOnOutputs(const std::vector<std::string>& modes,
                                                const test::Argv& flags) {
    StartSway(modes);
    if (HasFatalFailure()) return nullptr;
    for (std::size_t i = 1; i < modes.size(); ++i) EXPECT_TRUE(sessionCompositor->CreateOutput());
    const auto bareShot = sessionCompositor->Screenshot("HEADLESS-1");
    EXPECT_TRUE(bareShot);
    if (!bareShot) return nullptr;
    bare = Bare(*bareShot);
    auto saver = StartSaver(flags);
    EXPECT_TRUE(test::WaitUntil(
        [&] { return Lit(sessionCompositor->Screenshot("HEADLESS-1"), bare); }, kShown))
        << saver->Err().substr(0, 2000);
    return saver;
  }

  std::optional<QImage> Layout() { return sessionCompositor->Screenshot(); }
  void EndCompositor() { sessionCompositor.reset(); }

  void Stop(test::Program& saver) {
    EXPECT_EQ(Quit().status, 0);
    EXPECT_EQ(saver.WaitExit(kEnd), 0);
  }

  QRgb bare = 0;
};

// An output that comes during the show joins the sky.
TEST_F(WaylandMonitorModes, AnOutputPluggedInDuringASpanJoinsTheSky) {
  const auto saver = StartOnOutputs({"640x480", "640x480"}, {"--monitors", "span", "--seed", "3"});
  ASSERT_TRUE(saver);
  ASSERT_TRUE(sessionCompositor->CreateOutput());
  EXPECT_TRUE(test::WaitUntil(
      [&] { return Lit(sessionCompositor->Screenshot("HEADLESS-3"), bare); }, kShown))
      << "the output that came later is not in the sky; " << saver->Err().substr(0, 2000);
  Stop(*saver);
}

// The table every host's rig runs (tests/support/monitor_mode_cases.h): HEADLESS-1 leads on the
// left (Wayland has no primary output: the first announced leads), HEADLESS-2 right of it.
class SwayModesRig final : public test::ModesRig {
 public:
  explicit SwayModesRig(WaylandMonitorModes& test) : test_(test) {}

  bool Start(QSize lead, QSize other, const test::Argv& flags) override {
    lead_ = QRect(QPoint(0, 0), lead);
    other_ = QRect(QPoint(lead.width(), 0), other);
    const auto mode = [](QSize size) {
      return std::to_string(size.width()) + "x" + std::to_string(size.height());
    };
    saver_ = test_.StartOnOutputs({mode(lead), mode(other)}, flags);
    return saver_ != nullptr;
  }
  std::optional<QImage> Picture() override {
    auto shot = test_.Layout();
    if (shot && shot->width() != other_.right() + 1) return std::nullopt;  // not both yet
    return shot;
  }
  QRect LeadArea() const override { return lead_; }
  QRect OtherArea() const override { return other_; }
  std::string Err() override { return saver_ ? saver_->Err() : std::string(); }
  void Stop() override {
    test_.Stop(*saver_);
    saver_.reset();
    test_.EndCompositor();
  }

 private:
  WaylandMonitorModes& test_;
  std::unique_ptr<test::Program> saver_;
  QRect lead_, other_;
};

TEST_F(WaylandMonitorModes, TheMonitorModesShowWhatTheyMust) {
  SwayModesRig rig(*this);
  test::RunModeCases(rig, QSize(640, 480));
}

}  // namespace
}  // namespace lv
