// Where the flag mode's full screen goes, by the session's variables, where a Wayland client
// looks for its compositor, and the two flags of the Wayland modes.
#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "app/flags.h"
#include "app/wayland_saver.h"
#include "base/wayland_socket.h"

namespace lv {
namespace {

// In the rows, nullopt is a variable that is not set and "" one that is set but empty.
struct ChoiceCase {
  std::optional<std::string_view> waylandDisplay, waylandSocket, qtPlatform;
  bool wayland;
};

struct SocketCase {
  std::optional<std::string_view> display, runtime;
  const char* path;
  const char* described;
};

// An empty display name falls back to wayland-0 just as an unset one does. An absolute path is
// taken as it is, without the runtime folder. A relative name with no runtime folder has no path
// at all, and the description then names the variable that is missing.
TEST(FindWaylandSocket, FollowsLibwaylandsRuleAndSaysWhereItLooked) {
  for (const SocketCase& c : {
           SocketCase{"wayland-1", "/run/user/7", "/run/user/7/wayland-1",
                      "wayland-1 in /run/user/7"},
           SocketCase{std::nullopt, "/run/user/7", "/run/user/7/wayland-0",
                      "wayland-0 in /run/user/7"},
           SocketCase{"", "/run/user/7", "/run/user/7/wayland-0", "wayland-0 in /run/user/7"},
           SocketCase{"/tmp/w/sock", "/run/user/7", "/tmp/w/sock", "sock in /tmp/w"},
           SocketCase{"wayland-1", std::nullopt, "", "wayland-1 (XDG_RUNTIME_DIR is not set)"},
       }) {
    const WaylandSocketPlace place = FindWaylandSocket(c.display, c.runtime);
    EXPECT_EQ(place.Path(), c.path);
    EXPECT_EQ(place.Described(), c.described);
  }
}

// Either Wayland variable is enough by itself, but an empty display name does not count. A
// platform list that starts with xcb, such as "xcb;offscreen", overrules the session.
TEST(RunsOnWayland, InAWaylandSessionUnlessQtIsToldXcb) {
  for (const ChoiceCase& c : {
           ChoiceCase{"wayland-1", std::nullopt, std::nullopt, true},
           ChoiceCase{std::nullopt, "5", std::nullopt, true},
           ChoiceCase{"wayland-1", std::nullopt, "wayland", true},
           ChoiceCase{"wayland-1", std::nullopt, "xcb", false},
           ChoiceCase{"wayland-1", std::nullopt, "xcb;offscreen", false},
           ChoiceCase{"", std::nullopt, std::nullopt, false},
           ChoiceCase{std::nullopt, std::nullopt, std::nullopt, false},
       }) {
    // All rows share one expectation, so the trace tells which of them failed; "(unset)" keeps a
    // missing variable apart from an empty one.
    SCOPED_TRACE(testing::Message() << c.waylandDisplay.value_or("(unset)") << ", "
                                    << c.waylandSocket.value_or("(unset)") << ", "
                                    << c.qtPlatform.value_or("(unset)"));
    EXPECT_EQ(RunsOnWayland(c.waylandDisplay, c.waylandSocket, c.qtPlatform), c.wayland);
  }
}

struct FlagCase {
  std::vector<std::string> arguments;
  Target target;
  bool fps;
};

// --quit wins even when it comes after --background, and --background wins over a --window before
// it. The --fps row checks that a render setting still arrives along with the background target.
TEST(WaylandFlags, QuitWinsAndBackgroundTakesTheSettings) {
  for (const FlagCase& c : {FlagCase{{"--quit"}, Target::kQuit, false},
                            FlagCase{{"--background", "--quit"}, Target::kQuit, false},
                            FlagCase{{"--background", "--fps"}, Target::kBackground, true},
                            FlagCase{{"--window", "--background"}, Target::kBackground, false}}) {
    const auto read = ReadFlags(c.arguments, std::nullopt);
    // Must hold before the lines below, where std::get would throw on any other alternative.
    ASSERT_TRUE(std::holds_alternative<FlagRun>(read)) << c.arguments.front();
    EXPECT_EQ(std::get<FlagRun>(read).target, c.target) << c.arguments.front();
    EXPECT_EQ(std::get<FlagRun>(read).render.showFrameRate, c.fps) << c.arguments.front();
  }
}

}  // namespace
}  // namespace lv
