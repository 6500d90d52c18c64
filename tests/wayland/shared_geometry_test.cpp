// The geometry of the shows the outputs share: where each output's part of a spanning sky
// lies, and where the mirror puts the lead's picture on an output of another size.
#include <gtest/gtest.h>

#include <vector>

#include "wayland/mirrored_output.h"
#include "wayland/span_layout.h"

namespace lv {
namespace {

TEST(SpanLayout, TheSceneIsTheBoundingBoxAtTheLargestScale) {
  const struct {
    const char* what;
    std::vector<OutputPlace> outputs;
    PixelSize scene;
    std::vector<ScenePart> parts;
  } cases[] = {
      {"side by side",
       {{true, 0, 0, {640, 480}, 1}, {true, 640, 0, {640, 480}, 1}},
       {1280, 480},
       {{0, 0, 1}, {640, 0, 1}}},
      {"stacked, the second above, of another size",
       {{true, 0, 0, {1280, 720}, 1}, {true, 200, -480, {640, 480}, 1}},
       {1280, 1200},
       {{0, 480, 1}, {200, 0, 1}}},
      {"a layout that starts off the origin",
       {{true, -640, 100, {640, 480}, 1}, {true, 0, 100, {640, 480}, 1}},
       {1280, 480},
       {{0, 0, 1}, {640, 0, 1}}},
      // Every part at scale 2: the first output's part is twice its logical size.
      {"mixed scales",
       {{true, 0, 0, {1280, 720}, 1}, {true, 1280, 0, {640, 360}, 2}},
       {3840, 1440},
       {{0, 0, 2}, {2560, 0, 2}}},
      {"no places said: side by side in order",
       {{false, 0, 0, {640, 480}, 1}, {true, 0, 0, {800, 600}, 1}},
       {1440, 600},
       {{0, 0, 1}, {640, 0, 1}}},
      {"one output", {{true, 50, 60, {640, 480}, 1}}, {640, 480}, {{0, 0, 1}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const SpanLayout layout = LayOutSpan(c.outputs);
    EXPECT_EQ(layout.scene, c.scene);
    EXPECT_EQ(layout.parts, c.parts);
  }
}

TEST(FitCopy, FillsAsMuchAsTheProportionsAllowCentred) {
  const struct {
    PixelSize from, to;
    FittedCopy expected;
  } cases[] = {
      {{640, 480}, {640, 480}, {0, 0, 640, 480}},        // the same: pixel for pixel
      {{640, 480}, {800, 600}, {0, 0, 800, 600}},        // larger, same shape
      {{640, 480}, {640, 360}, {80, 0, 480, 360}},       // wider: bars left and right
      {{1280, 720}, {1280, 1024}, {0, 152, 1280, 720}},  // taller: bars above and below
      {{1920, 1080}, {1366, 768}, {0, 0, 1365, 768}},    // rounded down: never off the output
      {{0, 0}, {640, 480}, {0, 0, 0, 0}},                // nothing to copy
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.from.width) + "x" + std::to_string(c.from.height) + " on " +
                 std::to_string(c.to.width) + "x" + std::to_string(c.to.height));
    const FittedCopy fit = FitCopy(c.from, c.to);
    EXPECT_EQ(fit.x, c.expected.x);
    EXPECT_EQ(fit.y, c.expected.y);
    EXPECT_EQ(fit.width, c.expected.width);
    EXPECT_EQ(fit.height, c.expected.height);
  }
}

}  // namespace
}  // namespace lv
