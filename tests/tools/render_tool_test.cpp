// lumivane-render run as a user runs it (under the X server the tests run under): what a bad
// command line does, which frames it writes, and that a written frame is the show the right
// way up rather than a black or mirrored read-back.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace lv {
namespace {

namespace fs = std::filesystem;

struct Outcome {
  int status = -1;
  std::string errors;
};

// A folder of the test's own, removed afterwards.
class RenderTool : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    std::replace(name.begin(), name.end(), '/', '-');
    dir_ = fs::temp_directory_path() / ("lumivane-render-test-" + name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  Outcome Render(const std::string& args) {
    const fs::path err = dir_ / "stderr.txt";
    const std::string command = std::string("'") + LUMIVANE_RENDER_EXE + "' " + args + " >/dev/null 2>'" +
                                err.string() + "'";
    Outcome run;
    const int raw = std::system(command.c_str());
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream in(err);
    std::ostringstream text;
    text << in.rdbuf();
    run.errors = text.str();
    return run;
  }

  std::vector<std::string> Frames() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_ / "frames"))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  std::string Out() const { return "--out '" + (dir_ / "frames").string() + "'"; }

  fs::path dir_;
};

struct BadLine {
  const char* args;
  const char* message;  // part of what stderr must say
};

void PrintTo(const BadLine& line, std::ostream* os) { *os << line.args; }

class BadCommandLine : public RenderTool, public ::testing::WithParamInterface<BadLine> {};

TEST_P(BadCommandLine, ExitsWithStatus2AndSaysWhy) {
  const Outcome run = Render(Out() + " " + GetParam().args);
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.errors.find(GetParam().message), std::string::npos) << run.errors;
  EXPECT_FALSE(fs::exists(dir_ / "frames"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadCommandLine,
    ::testing::Values(BadLine{"--fps 30", "unknown option --fps"},
                      BadLine{"--size 640", "--size wants WxH"},
                      BadLine{"--size 40000x300", "--size wants WxH"},
                      BadLine{"--frames 0", "--frames wants a whole number 1 or more"},
                      BadLine{"--frames 3 --seconds 1", "exclude each other"},
                      BadLine{"--C1 two", "--C1 wants a whole number"},
                      BadLine{"--O4 40000", "--O4 wants a whole number"},
                      BadLine{"--every", "--every needs a value"}));

TEST_F(RenderTool, EveryTwoOfFiveFramesWritesFramesTwoAndFour) {
  const Outcome run = Render("--size 320x180 --frames 5 --every 2 " + Out());
  ASSERT_EQ(run.status, 0) << run.errors;
  ASSERT_EQ(Frames(), (std::vector<std::string>{"frame-000002.png", "frame-000004.png"}));
  const QImage frame(QString::fromStdString((dir_ / "frames" / "frame-000004.png").string()));
  EXPECT_EQ(frame.size(), QSize(320, 180));
}

// At the saver's 30 ms tick a frame takes three 10 ms sleeps, so 3 s are frame 100.
TEST_F(RenderTool, FrameAfterThreeSecondsShowsOverlayAtTopLeftAndLitSky) {
  const Outcome run = Render("--seed 5 --size 640x360 --seconds 3 --every 0 " + Out());
  ASSERT_EQ(run.status, 0) << run.errors;
  ASSERT_EQ(Frames(), std::vector<std::string>{"frame-000100.png"});
  const QImage frame =
      QImage(QString::fromStdString((dir_ / "frames" / "frame-000100.png").string()))
          .convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(frame.size(), QSize(640, 360));

  // Top edge of the turn gauge's frame (0, 20)-(104, 30), 0xC0F08080 mixed at 3/4: salmon.
  const QColor gauge = frame.pixelColor(50, 20);
  EXPECT_GT(gauge.red(), 150);
  EXPECT_GT(gauge.red() - gauge.green(), 60);
  EXPECT_NEAR(gauge.green(), gauge.blue(), 20);
  // Mirrored top to bottom, the same row would hold the sky instead.
  EXPECT_LT(frame.pixelColor(50, 359 - 20).red(), 150);

  // Stars in the sky between the title (down to row 128) and the load bar.
  int lit = 0;
  for (int y = 130; y < 350; ++y)
    for (int x = 0; x < 640; ++x)
      if (qGray(frame.pixel(x, y)) > 64) ++lit;
  EXPECT_GT(lit, 1000);
}

}  // namespace
}  // namespace lv
