// The page's settings from its address over those the panel stored: the flags' names and
// ranges, the address winning, bad values named and left at their defaults.
#include "web/page_settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lv {
namespace {

struct Case {
  const char* stored;
  const char* address;
  std::vector<std::pair<std::string, std::string>> settings;  // the saver's texts by key
  std::string effective;
  std::vector<std::string> problems;
};

class PageSettingsRead : public ::testing::TestWithParam<Case> {};

TEST_P(PageSettingsRead, TakesTheAddressOverTheStoredAndNamesWhatIsWrong) {
  const Case& c = GetParam();
  const PageSettings page = ReadPageSettings(c.stored, c.address);
  std::vector<std::pair<std::string, std::string>> settings(page.settings.values.begin(),
                                                            page.settings.values.end());
  EXPECT_EQ(settings, c.settings);
  EXPECT_EQ(page.effective, c.effective);
  EXPECT_EQ(page.problems, c.problems);
}

const std::string kDefaults = "shells=20&camera=50&trail=6&tick=30&method=speedy&palette=standard";

INSTANTIATE_TEST_SUITE_P(
    Cases, PageSettingsRead,
    ::testing::Values(
        Case{"", "", {}, kDefaults, {}},
        Case{"",
             "?shells=50&method=old&no-bursts&trail=16",
             {{"C1", "3"}, {"C2", "0"}, {"O1", "50"}, {"O3", "16"}},
             "shells=50&camera=50&trail=16&tick=30&method=old&no-bursts&palette=standard",
             {}},
        // The address wins over the stored value; the stored one counts where the address
        // says nothing.
        Case{"shells=60&tick=45",
             "shells=70",
             {{"O1", "70"}, {"O4", "45"}},
             "shells=70&camera=50&trail=6&tick=45&method=speedy&palette=standard",
             {}},
        // A bad value is named and the setting keeps its default, even over a good stored one.
        Case{"shells=60",
             "shells=500&method=fancy&camera=x&palette=pink",
             {},
             kDefaults,
             {"shells wants a whole number 5..100, not \"500\"; left at its default",
              "camera wants a whole number 10..500, not \"x\"; left at its default",
              "method wants easy|speedy|normal|old, not \"fancy\"; left at its default",
              "palette wants standard|warm|cool|gold|pastel|vivid, not \"pink\"; left at its "
              "default"}},
        Case{"tick=5",
             "colour=red&no-texture=yes",
             {},
             kDefaults,
             {"unknown setting \"colour\"",
              "tick wants a whole number 20..60, not \"5\" (among the saved settings); left at "
              "its default",
              "no-texture takes no value, not \"yes\"; left at its default"}},
        Case{"",
             "seed=7&palette=gold&fps&frames=300",
             {},
             "shells=20&camera=50&trail=6&tick=30&method=speedy&palette=gold&seed=7&fps",
             {}},
        Case{"",
             "seed=-1&frames=0&countdown=25:00",
             {},
             kDefaults,
             {"seed wants a whole number 0..2^64-1, not \"-1\"; left at its default",
              "countdown wants a time of day HH:MM, 00:00..23:59, not \"25:00\"; left at its "
              "default",
              "frames wants a whole number 1 or more, not \"0\"; left at its default"}},
        // Decoding: a plus is a blank, %XX a byte.
        Case{"",
             "countdown=23%3A59&camera=%3Cb%3E",
             {},
             "shells=20&camera=50&trail=6&tick=30&method=speedy&palette=standard&countdown=23:59",
             {"camera wants a whole number 10..500, not \"<b>\"; left at its default"}}));

TEST(PageSettings, SeedFramesAndChoicesReachTheRun) {
  const PageSettings page = ReadPageSettings("clock", "?seed=8&frames=300&palette=gold");
  ASSERT_TRUE(page.seed);
  EXPECT_EQ(*page.seed, 8u);
  ASSERT_TRUE(page.render.seed);
  EXPECT_EQ(*page.render.seed, 8u);
  EXPECT_EQ(page.frames, 300);
  EXPECT_EQ(page.scene.palette->name, "gold");
  EXPECT_TRUE(page.render.showClock);
  EXPECT_FALSE(page.render.showFrameRate);
}

TEST(PageSettings, FramesAreTheAddressesAlone) {
  EXPECT_FALSE(ReadPageSettings("frames=300", "").frames);
}

}  // namespace
}  // namespace lv
