// Which monitors get a show: every area that lies inside no other one, of equal areas the
// first. Areas are in device pixels at the monitors' places.
#include <gtest/gtest.h>

#include <QRect>
#include <vector>

#include "qt/monitor_set.h"

namespace lv {
namespace {

struct CoverCase {
  const char* what;
  std::vector<QRect> areas;
  std::vector<int> covered;
};

TEST(AreasToCover, KeepsEveryMonitorThatNoOtherContains) {
  const CoverCase cases[] = {
      {"one monitor", {QRect(0, 0, 1920, 1080)}, {0}},
      {"two side by side", {QRect(1280, 0, 1280, 720), QRect(0, 0, 1280, 720)}, {0, 1}},
      {"mirrored outputs", {QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1080)}, {0}},
      {"a screen-wide virtual monitor over two",
       {QRect(0, 0, 1280, 720), QRect(0, 0, 2560, 720), QRect(1280, 0, 1280, 720)},
       {1}},
      {"a small one inside a large one, listed first",
       {QRect(100, 100, 800, 600), QRect(0, 0, 1920, 1080)},
       {1}},
      {"overlapping, neither inside the other",
       {QRect(0, 0, 1280, 720), QRect(1000, 0, 1280, 720)},
       {0, 1}},
      {"a stack at different heights",
       {QRect(0, 0, 1920, 1080), QRect(0, 1080, 1920, 1080)},
       {0, 1}},
      {"none", {}, {}},
  };
  for (const CoverCase& c : cases) EXPECT_EQ(AreasToCover(c.areas), c.covered) << c.what;
}

}  // namespace
}  // namespace lv
