// The README's idle recipe for sway, taken from the README and run as written by the shell
// against the real swayidle, its idle time cut short: the show starts when the seat has been
// idle that long and ends on the first key after, and nothing lands in the daemon's log.
#include <gtest/gtest.h>
#include <signal.h>

#include <fstream>
#include <string>

#include "support/files.h"
#include "virtual_input.h"
#include "wayland_run.h"

namespace lv {
namespace {

// The README's swayidle line: the first line of it that starts the daemon.
std::string SwayidleRecipe() {
  std::ifstream readme(LUMIVANE_README);
  for (std::string line; std::getline(readme, line);)
    if (line.starts_with("swayidle ")) return line;
  return "";
}

TEST_F(WaylandRun, TheReadmesSwayidleLineStartsTheShowOnIdleAndTheFirstKeyEndsIt) {
  if (!fs::exists("/usr/bin/swayidle")) GTEST_SKIP() << "swayidle is not installed";
  std::string recipe = SwayidleRecipe();
  ASSERT_NE(recipe, "") << "no swayidle line in the README";
  const std::string wait = "timeout 300 ";
  const auto at = recipe.find(wait);
  ASSERT_NE(at, std::string::npos) << recipe;
  recipe.replace(at, wait.size(), "timeout 2 ");

  ASSERT_NO_FATAL_FAILURE(StartSway({"640x480"}));
  const auto bareShot = sessionCompositor->Screenshot("HEADLESS-1");
  ASSERT_TRUE(bareShot);
  const QRgb bare = Bare(*bareShot);
  test::VirtualSeat seat(sessionCompositor->Socket());
  ASSERT_TRUE(seat.Ok());
  ASSERT_TRUE(seat.MakeKeyboard());

  // `lumivane` in the recipe is the test's copy.
  test::Program daemon(sessionCompositor->AsUser({"/bin/sh", "-c", recipe}),
                       sessionCompositor->Session({{"PATH", dir.string() + ":/usr/bin:/bin"}}));
  ASSERT_TRUE(
      test::WaitUntil([&] { return Lit(sessionCompositor->Screenshot("HEADLESS-1"), bare); }, kLit))
      << "no show on idle: " << daemon.Err();
  ASSERT_TRUE(seat.Press(test::Key::kLetterA));
  EXPECT_TRUE(test::WaitUntil(
      [&] { return Untouched(sessionCompositor->Screenshot("HEADLESS-1"), bare); }, kLit))
      << "the show runs on after a key";
  EXPECT_TRUE(daemon.Running()) << daemon.Err();
  EXPECT_EQ(daemon.Err().find("Terminated"), std::string::npos) << daemon.Err();
  EXPECT_EQ(daemon.Err().find("lumivane:"), std::string::npos) << daemon.Err();
  daemon.Signal(SIGTERM);
}

}  // namespace
}  // namespace lv
