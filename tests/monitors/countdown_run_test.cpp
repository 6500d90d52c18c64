// The countdown as a user sees it: the saver (--countdown, full screen) under libfaketime,
// preloaded, which sets the wall clock it reads, on an X server of the test's own. Preloaded
// rather than through the faketime wrapper: the wrapper keeps a named semaphore and shared
// memory per pid in /dev/shm, which it leaves behind when the test ends it, and a later wrapper
// given the same pid then fails to start. The library keeps the same two files for the saver,
// removed only at a normal exit: the test removes them itself. The countdown's text is
// drawn opaque in the overlay's text colour. The settings draw no particles (display method
// 4), since a star of a pale red hits that colour exactly, in hundreds of pixels in a burst:
// pixels of the colour in the middle of the screen are then the countdown's seconds or its
// greeting, and nothing else.
#include <gtest/gtest.h>

#include <QImage>
#include <QRect>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "monitor_rig.h"
#include "support/files.h"
#include "support/pixels.h"
#include "support/program.h"
#include "support/temp_dir.h"

namespace lv {
namespace {

using namespace std::chrono_literals;

constexpr QRgb kTextColour = 0xFFC0C0;
const QSize kScreen(1280, 720);
// The seconds and the greeting lie in the middle third of the screen, the clock does not.
const QRect kMiddle(320, 180, 640, 360);
constexpr const char* kNoParticles = "[Option]\nC1=4\n";

// The files libfaketime keeps in /dev/shm for a process, gone with this; the process keeps
// them mapped while it runs.
class FakeTimeFiles {
 public:
  explicit FakeTimeFiles(pid_t pid) : pid_(std::to_string(pid)) {}
  ~FakeTimeFiles() {
    std::error_code ignored;
    std::filesystem::remove("/dev/shm/faketime_shm_" + pid_, ignored);
    std::filesystem::remove("/dev/shm/sem.faketime_sem_" + pid_, ignored);
  }
  FakeTimeFiles(const FakeTimeFiles&) = delete;
  FakeTimeFiles& operator=(const FakeTimeFiles&) = delete;

 private:
  std::string pid_;
};

int TextPixels(const QImage& shot) {
  int n = 0;
  for (int y = kMiddle.top(); y <= kMiddle.bottom(); ++y)
    for (int x = kMiddle.left(); x <= kMiddle.right(); ++x)
      n += (shot.pixel(x, y) & 0xFFFFFF) == kTextColour;
  return n;
}

struct WallCase {
  const char* name;
  const char* startsAt;  // the wall clock when the saver starts
  bool text;             // whether the middle shows the countdown's text in the first seconds
  test::Argv args = {"--countdown", "--clock"};
  const char* settingsFile = kNoParticles;
};

void PrintTo(const WallCase& c, std::ostream* os) { *os << c.name; }

class CountdownRun : public ::testing::TestWithParam<WallCase> {};

TEST_P(CountdownRun, ShowsItsTextOnlyInItsTwoMinutes) {
  const WallCase& c = GetParam();
  const test::MonitorRig rig(kScreen);
  ASSERT_FALSE(rig.DisplayName().empty()) << "no Xvfb";
  test::TempDir config, runtime;
  test::Spit(config.Path() / "Lumivane2.ini", c.settingsFile);
  test::Argv argv{LUMIVANE_EXE};
  argv.insert(argv.end(), c.args.begin(), c.args.end());
  // "@": the clock starts there and runs on.
  test::Program saver(argv, rig.Environment({{"LD_PRELOAD", LUMIVANE_FAKETIME_LIBRARY},
                                             {"FAKETIME", std::string("@") + c.startsAt},
                                             {"QT_QPA_PLATFORM", "xcb"},
                                             {"XDG_CONFIG_HOME", config.Path().string()},
                                             {"XDG_RUNTIME_DIR", runtime.Path().string()}}));
  ASSERT_GT(saver.Pid(), 0) << saver.Err();
  const FakeTimeFiles faketimeFiles(saver.Pid());
  // Looked at until the text shows; where it must not, over the first twenty pictures with
  // the overlay lit (the show drawing, from the first seconds of the fake clock on).
  int most = 0, drawn = 0;
  test::WaitUntil(
      [&] {
        const QImage shot = rig.Screenshot();
        if (shot.isNull() || !saver.Running()) return !saver.Running();
        most = std::max(most, TextPixels(shot));
        if (test::LitArea(shot, QRect(QPoint(0, 0), kScreen)) != QRect()) ++drawn;
        return c.text ? most > 1000 : drawn >= 20;
      },
      60s);
  ASSERT_TRUE(saver.Running()) << saver.Err();
  std::cout << c.name << ": at most " << most << " pixels of text in the middle\n";
  // The smallest number, "1", has thousands.
  if (c.text) {
    EXPECT_GT(most, 1000);
  } else {
    EXPECT_EQ(most, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    WallClock, CountdownRun,
    ::testing::Values(WallCase{"TenSecondsToGo", "2026-12-31 23:59:50", true},
                      WallCase{"OneSecondToGo", "2026-12-31 23:59:59", true},
                      WallCase{"HalfAMinuteIntoTheYear", "2027-01-01 00:00:30", true},
                      WallCase{"NoonOnTheEve", "2026-12-31 12:00:00", false},
                      WallCase{"AnotherNight", "2026-06-05 23:59:50", false},
                      // "/S" takes the choice from the settings file.
                      WallCase{"FromTheSettingsFile",
                               "2026-12-31 23:59:50",
                               true,
                               {"/S"},
                               "[Option]\nC1=4\n[Choices]\ncountdown=00:00\n"},
                      WallCase{"NotInTheSettingsFile", "2026-12-31 23:59:50", false, {"/S"}}),
    [](const ::testing::TestParamInfo<WallCase>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace lv
