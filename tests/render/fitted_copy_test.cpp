// Where the mirror monitor mode puts the lead's picture on a monitor of another size: as large
// as fits with its proportions, centred.
#include "render/fitted_copy.h"

#include <gtest/gtest.h>

#include <string>

namespace lv {
namespace {

struct Size {
  int width, height;
};

TEST(FitCopy, FillsAsMuchAsTheProportionsAllowCentred) {
  const struct {
    Size from, to;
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
    const FittedCopy fit = FitCopy(c.from.width, c.from.height, c.to.width, c.to.height);
    EXPECT_EQ(fit.x, c.expected.x);
    EXPECT_EQ(fit.y, c.expected.y);
    EXPECT_EQ(fit.width, c.expected.width);
    EXPECT_EQ(fit.height, c.expected.height);
  }
}

}  // namespace
}  // namespace lv
