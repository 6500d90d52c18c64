/*
 * Starts a fake cursor at a chosen display counter, makes one visibility request and checks how
 * many calls it took and where the counter stopped.
 */
#include "interfaces/cursor.h"

#include <gtest/gtest.h>

#include "support/fakes.h"

namespace lv {
namespace {

struct CursorCase {
  const char* name;
  int start;
  std::int16_t request;
  int calls;
  int end;
};

class CursorVisibility : public ::testing::TestWithParam<CursorCase> {};

TEST_P(CursorVisibility, CallsUntilTheCounterIsOnTheWantedSideOrGivesUpAfter16) {
  const CursorCase& c = GetParam();
  test::FakeCursor cursor(nullptr, c.start);
  SetCursorVisible(cursor, c.request);
  EXPECT_EQ(cursor.calls, c.calls);
  EXPECT_EQ(cursor.counter, c.end);
}

// Request 0 counts down until the counter is negative, so 3 takes four calls to reach -1. Request
// -1 counts up past zero: -1 goes to 0, then 1. From -20, sixteen calls only reach -4.
INSTANTIATE_TEST_SUITE_P(Cases, CursorVisibility,
                         ::testing::Values(CursorCase{"HideFromZero", 0, 0, 1, -1},
                                           CursorCase{"ShowFromMinusOne", -1, -1, 2, 1},
                                           CursorCase{"ShowFromMinus20GivesUp", -20, -1, 16, -4},
                                           CursorCase{"HideFromThree", 3, 0, 4, -1},
                                           CursorCase{"OtherRequestCallsOnce", -5, 7, 1, -4}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace lv
