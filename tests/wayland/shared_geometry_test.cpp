// Where each output's part of a sky spanning the outputs lies.
#include <gtest/gtest.h>

#include <vector>

#include "wayland/span_layout.h"

namespace lv {
namespace {

// The scene is the box around the outputs, times the largest scale; a part's offset is its
// distance from the box's top left, times that scale. Stacked: y runs from -480 to 720, so the
// scene is 1200 high and the first output starts at 480. Mixed scales: 1920 x 720 becomes 3840 x
// 1440, and the second part starts at 1280 * 2 = 2560.
TEST(SpanLayout, TheSceneIsTheBoundingBoxAtTheLargestScale) {
  const struct {
    const char* what;
    // The leading bool says whether the place is known. One false is enough to ignore the others'
    // places too.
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

}  // namespace
}  // namespace lv
