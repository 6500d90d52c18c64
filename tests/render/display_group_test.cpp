// Several displays of one scene as one: every call reaches each member, in the order they
// joined, and none when the group is empty.
#include "render/display_group.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/fakes.h"

namespace lv {
namespace {

TEST(DisplayGroup, PassesEveryCallToEachMemberInTurn) {
  const struct {
    const char* what;
    std::function<void(Display&)> call;
    const char* name;
  } cases[] = {
      {"glow", [](Display& d) { d.DrawGlowSprite(); }, "glow"},
      {"clear", [](Display& d) { d.ClearBackBuffer(); }, "clear"},
      {"text", [](Display& d) { d.PrepareText(); }, "text"},
      {"scene", [](Display& d) { d.StartScene(); }, "scene"},
      {"draw", [](Display& d) { d.DrawParticles(); }, "draw"},
      {"first half", [](Display& d) { d.ComposeFirstHalf(); }, "first half"},
      {"second half", [](Display& d) { d.ComposeSecondHalf(); }, "second half"},
  };
  for (const auto& c : cases) {
    test::CallLog log;
    test::RecordingDisplay a(&log, "A"), b(&log, "B");
    DisplayGroup group;
    c.call(group);
    EXPECT_TRUE(log.empty()) << c.what << ": an empty group calls nothing";
    group.Add(a);
    group.Add(b);
    c.call(group);
    EXPECT_EQ(log, (test::CallLog{std::string("A ") + c.name, std::string("B ") + c.name}))
        << c.what;
  }
}

// A member that fails stops the call there: the error reaches Main's exit path.
TEST(DisplayGroup, AFailingMemberStopsTheCall) {
  test::CallLog log;
  test::RecordingDisplay a(&log, "A"), b(&log, "B");
  a.throwOn = "draw";
  DisplayGroup group;
  group.Add(a);
  group.Add(b);
  EXPECT_THROW(group.DrawParticles(), GraphicsError);
  EXPECT_EQ(log, test::CallLog{"A draw"});
}

}  // namespace
}  // namespace lv
