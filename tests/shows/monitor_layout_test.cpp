// The monitors that get a show, the lead, and where each monitor's part of a spanning sky lies:
// one rule for every host.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shows/monitor.h"
#include "shows/span_layout.h"

namespace lv {
namespace {

// `scale` device pixels per layout unit.
Monitor M(const char* name, int x, int y, int width, int height, int scale = 1,
          bool primary = false) {
  // The id is the code of the name's first letter, so the monitors of one layout need different
  // first letters. Position and size are in layout units; 640 x 360 at scale 2 has 1280 x 720
  // pixels.
  return Monitor{static_cast<std::uint64_t>(name[0]),
                 name,
                 x,
                 y,
                 width,
                 height,
                 width * scale,
                 height * scale,
                 scale,
                 primary};
}

// Joins the names in list order, so a comparison checks the order as well as the choice.
std::string Names(const std::vector<Monitor>& monitors) {
  std::string names;
  for (const Monitor& monitor : monitors) names += monitor.name;
  return names;
}

// The result keeps the order given, not the order on the desk: A at x 1280 still comes before B at
// x 0. Of two that cover the same area the first listed stays, while a larger one wins wherever it
// is listed, as V does over A before it and B after it.
TEST(MonitorsToCover, KeepsEveryMonitorThatNoOtherContains) {
  const struct {
    const char* what;
    std::vector<Monitor> monitors;
    const char* covered;
  } cases[] = {
      {"one monitor", {M("A", 0, 0, 1920, 1080)}, "A"},
      {"two side by side", {M("A", 1280, 0, 1280, 720), M("B", 0, 0, 1280, 720)}, "AB"},
      {"mirrored outputs", {M("A", 0, 0, 1920, 1080), M("B", 0, 0, 1920, 1080)}, "A"},
      {"a screen-wide virtual monitor over two",
       {M("A", 0, 0, 1280, 720), M("V", 0, 0, 2560, 720), M("B", 1280, 0, 1280, 720)},
       "V"},
      {"a small one inside a large one, listed first",
       {M("S", 100, 100, 800, 600), M("L", 0, 0, 1920, 1080)},
       "L"},
      {"overlapping, neither inside the other",
       {M("A", 0, 0, 1000, 1000), M("B", 500, 500, 1000, 1000)},
       "AB"},
      // Compared in layout units: the denser one is no larger in the layout.
      {"the same place at different scales",
       {M("A", 0, 0, 640, 480, 2), M("B", 0, 0, 640, 480)},
       "A"},
      {"side by side at different scales",
       {M("A", 0, 0, 640, 480, 2), M("B", 640, 0, 640, 480)},
       "AB"},
      {"none", {}, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Names(MonitorsToCover(c.monitors)), c.covered) << c.what;
}

// The result is an index into the list: B is primary in the first call, hence 1; with no primary
// it is 0.
TEST(LeadMonitor, IsThePrimaryElseTheFirst) {
  EXPECT_EQ(LeadMonitor({M("A", 0, 0, 10, 10), M("B", 10, 0, 10, 10, 1, true)}), 1u);
  EXPECT_EQ(LeadMonitor({M("A", 0, 0, 10, 10), M("B", 10, 0, 10, 10)}), 0u);
}

// Parts are measured from the box's top left corner. In the stacked case y runs from -480 to 720,
// so the scene is 1200 high and A starts at 0 + 480. With mixed scales the layout of 1920 x 720
// doubles to 3840 x 1440 and B starts at 1280 x 2 = 2560. In the device pixel case R has scale 2
// but one pixel per layout unit, and its part stays at 1: Monitor's scale alone does not decide
// it.
TEST(SpanLayout, TheSceneIsTheBoundingBoxAtTheLargestScale) {
  const struct {
    const char* what;
    std::vector<Monitor> monitors;
    int width, height;
    std::vector<ScenePart> parts;
  } cases[] = {
      {"side by side",
       {M("A", 0, 0, 640, 480), M("B", 640, 0, 640, 480)},
       1280,
       480,
       {{0, 0, 1}, {640, 0, 1}}},
      {"stacked, the second above, of another size",
       {M("A", 0, 0, 1280, 720), M("B", 200, -480, 640, 480)},
       1280,
       1200,
       {{0, 480, 1}, {200, 0, 1}}},
      {"a layout that starts off the origin",
       {M("A", -640, 100, 640, 480), M("B", 0, 100, 640, 480)},
       1280,
       480,
       {{0, 0, 1}, {640, 0, 1}}},
      // Every part at scale 2: the first monitor's part is twice its layout size.
      {"mixed scales",
       {M("A", 0, 0, 1280, 720), M("B", 1280, 0, 640, 360, 2)},
       3840,
       1440,
       {{0, 0, 2}, {2560, 0, 2}}},
      // X11: the layout in device pixels, the density only the overlay's.
      {"a layout in device pixels",
       {Monitor{1, "L", 0, 0, 1024, 768, 1024, 768, 1, false},
        Monitor{2, "R", 1024, 0, 2048, 1536, 2048, 1536, 2, false}},
       3072,
       1536,
       {{0, 0, 1}, {1024, 0, 1}}},
      {"one monitor", {M("A", 50, 60, 640, 480)}, 640, 480, {{0, 0, 1}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const SpanLayout layout = LayOutSpan(c.monitors);
    EXPECT_EQ(layout.width, c.width);
    EXPECT_EQ(layout.height, c.height);
    // Compared in order, so parts[i] must belong to monitors[i].
    EXPECT_EQ(layout.parts, c.parts);
  }
}

}  // namespace
}  // namespace lv
