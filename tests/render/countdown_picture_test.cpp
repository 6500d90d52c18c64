// The countdown's picture and the clock on the recording device, whose text is 6 pixels a
// character and 12 a line at scale 1: what is drawn where at each moment of the countdown, and
// that the overlay's text style is back afterwards.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/random.h"
#include "render/renderer.h"
#include "support/recording_device.h"

namespace lv {
namespace {

using test::IsBox;
using test::RecordingDevice;
using Lines = std::vector<std::string>;

// A line as the countdown draws it at a scale: its dark outline, the line shifted by `width` to
// the eight sides, then the line itself in the overlay's colour.
Lines Outlined(int scale, int x, int y, const std::string& text, int width) {
  const std::string times = scale == 1 ? "" : " x" + std::to_string(scale);
  Lines lines{"text style BackBuffer 0x0" + times};
  for (const int dy : {-width, 0, width})
    for (const int dx : {-width, 0, width})
      if (dx != 0 || dy != 0)
        lines.push_back("text BackBuffer " + std::to_string(x + dx) + " " + std::to_string(y + dy) +
                        " " + text);
  lines.push_back("text style BackBuffer 0xffc0c0" + times);
  lines.push_back("text BackBuffer " + std::to_string(x) + " " + std::to_string(y) + " " + text);
  return lines;
}

Lines Joined(std::initializer_list<Lines> parts) {
  Lines all;
  for (const Lines& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

class Countdown : public ::testing::Test {
 protected:
  void SetUp() override {
    s.screenWidth = 1024;
    s.screenHeight = 768;
    s.elapsed = 40000;  // no overlay, no title
  }
  // The calls between the mixing mode and the copy to the screen.
  Lines Drawn() {
    device.Clear();
    renderer.ComposeFirstHalf();
    Lines lines = device.Lines();
    const Lines start{"no texture", "blend mixing"};
    EXPECT_TRUE(std::equal(start.begin(), start.end(), lines.begin()));
    lines.erase(lines.begin(), lines.begin() + start.size());
    lines.pop_back();
    return lines;
  }
  SeededRandom random{9};
  std::unique_ptr<Scene> scene = std::make_unique<Scene>(random);
  Scene& s = *scene;
  RecordingDevice device;
  Renderer renderer{s, device, 1, RenderOptions{.showClock = true}};
};

TEST_F(Countdown, NothingAtAnyOtherMoment) { EXPECT_EQ(Drawn(), Lines{}); }

// Scale 768 / 4 / 12 = 16: "10" is 192 x 192, centred, in an outline 4 pixels wide; the gauge
// a third of the width below it, a sixth full.
TEST_F(Countdown, TheSecondsLargeAndCentredOverAGaugeThatEmpties) {
  s.countdown = {CountdownPhase::kCounting, 10};
  EXPECT_EQ(Drawn(), Joined({{"text style BackBuffer 0xffc0c0 x16"},
                             Outlined(16, 416, 288, "10", 4),
                             {"quad", "quad", "quad", "text style BackBuffer 0xffc0c0"}}));
  const auto quads = device.Quads();
  ASSERT_EQ(quads.size(), 3u);
  const float x1 = 1024.0f / 3, x2 = x1 + 1024.0f / 3;
  EXPECT_THAT(quads[0], IsBox({x1, 490, x2, 500, 0xC0F08080}));
  EXPECT_THAT(quads[1], IsBox({x1 + 1, 491, x2 - 1, 499, 0x80000000}));
  EXPECT_THAT(quads[2], IsBox({x1 + 2, 492, x1 + 2 + (1024.0f / 3 - 4) / 6, 498, 0x808080F0}));
}

struct GreetingCase {
  const char* name;
  short width, height;
  CountdownMoment moment;
  Lines drawn;
};

void PrintTo(const GreetingCase& c, std::ostream* os) { *os << c.name; }

class Greeting : public Countdown, public ::testing::WithParamInterface<GreetingCase> {};

TEST_P(Greeting, CentredForTheWholeFinale) {
  const GreetingCase& c = GetParam();
  s.screenWidth = c.width;
  s.screenHeight = c.height;
  s.countdown = c.moment;
  EXPECT_EQ(Drawn(), c.drawn);
}

INSTANTIATE_TEST_SUITE_P(Cases, Greeting,
                         ::testing::Values(
                             // Scale 768 / 10 / 12 = 6: 540 x 72 just above the middle, its outline
                             // 2 wide; the year at 12 below it, 3 wide.
                             GreetingCase{"NewYear",
                                          1024,
                                          768,
                                          {CountdownPhase::kFinale, 0, true, 2027},
                                          Joined({{"text style BackBuffer 0xffc0c0 x6"},
                                                  Outlined(6, 242, 276, "Happy New Year!", 2),
                                                  {"text style BackBuffer 0xffc0c0 x12"},
                                                  Outlined(12, 368, 384, "2027", 3),
                                                  {"text style BackBuffer 0xffc0c0"}})},
                             GreetingCase{"AnotherTime",
                                          1024,
                                          768,
                                          {CountdownPhase::kFinale, 0, false, 0},
                                          Joined({{"text style BackBuffer 0xffc0c0 x6"},
                                                  Outlined(6, 386, 348, "Cheers!", 2),
                                                  {"text style BackBuffer 0xffc0c0"}})},
                             // Scale 4 would be 168 wide, over nine tenths of 150: scale 3 fits,
                             // 126 wide, its outline one pixel.
                             GreetingCase{"Narrow",
                                          150,
                                          480,
                                          {CountdownPhase::kFinale, 0, false, 0},
                                          Joined({{"text style BackBuffer 0xffc0c0 x4",
                                                   "text style BackBuffer 0xffc0c0 x3"},
                                                  Outlined(3, 12, 222, "Cheers!", 1),
                                                  {"text style BackBuffer 0xffc0c0"}})}),
                         [](const ::testing::TestParamInfo<GreetingCase>& row) {
                           return std::string(row.param.name);
                         });

TEST_F(Countdown, TheClockAtTheBottomRightOnceThereIsAWallTime) {
  s.wallTime = LocalTime{2026, 12, 31, 23, 59, 50, 0};
  EXPECT_EQ(Drawn(), (Lines{"text BackBuffer 990 748 23:59"}));
  renderer.SetOverlayScale(2);
  s.wallTime->hour = 7;
  EXPECT_EQ(Drawn(), (Lines{"text BackBuffer 956 728 07:59"}));
}

}  // namespace
}  // namespace lv
