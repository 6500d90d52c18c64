// lumivane-render run as a user runs it (under the X server the tests run under): what a bad
// command line does, which frames it writes, and that a written frame is the show the right
// way up rather than a black or mirrored read-back.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "support/program.h"
#include "support/temp_dir.h"

namespace lv {
namespace {

namespace fs = std::filesystem;

// A folder of the test's own, removed afterwards.
class RenderTool : public test::TempDirTest {
 protected:
  test::Result Render(test::Argv args) {
    args.insert(args.begin(), {LUMIVANE_RENDER_EXE, "--out", (dir / "frames").string()});
    return test::Run(args);
  }

  std::vector<std::string> Frames() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir / "frames"))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
};

struct BadLine {
  test::Argv args;
  const char* message;  // part of what stderr must say
};

void PrintTo(const BadLine& line, std::ostream* os) { *os << ::testing::PrintToString(line.args); }

class BadCommandLine : public RenderTool, public ::testing::WithParamInterface<BadLine> {};

TEST_P(BadCommandLine, ExitsWithStatus2AndSaysWhy) {
  const test::Result run = Render(GetParam().args);
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find(GetParam().message), std::string::npos) << run.err;
  EXPECT_FALSE(fs::exists(dir / "frames"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadCommandLine,
    ::testing::Values(BadLine{{"--fps", "30"}, "unknown option --fps"},
                      BadLine{{"--size", "640"}, "--size wants WxH"},
                      BadLine{{"--size", "40000x300"}, "--size wants WxH"},
                      BadLine{{"--frames", "0"}, "--frames wants a whole number 1 or more"},
                      BadLine{{"--frames", "3", "--seconds", "1"}, "exclude each other"},
                      BadLine{{"--C1", "two"}, "--C1 wants a whole number"},
                      BadLine{{"--O4", "40000"}, "--O4 wants a whole number"},
                      BadLine{{"--every"}, "--every needs a value"}),
    // Readable test names: {"--size", "640"} is size_640.
    [](const ::testing::TestParamInfo<BadLine>& row) {
      std::string name;
      for (const std::string& arg : row.param.args) {
        const std::string word = arg.substr(arg.find_first_not_of('-'));
        name += (name.empty() ? "" : "_") + word;
      }
      return name;
    });

TEST_F(RenderTool, EveryTwoOfFiveFramesWritesFramesTwoAndFour) {
  const test::Result run = Render({"--size", "320x180", "--frames", "5", "--every", "2"});
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(Frames(), (std::vector<std::string>{"frame-000002.png", "frame-000004.png"}));
  const QImage frame(QString::fromStdString((dir / "frames" / "frame-000004.png").string()));
  EXPECT_EQ(frame.size(), QSize(320, 180));
}

// At the saver's 30 ms tick a frame takes three 10 ms sleeps, so 3 s are frame 100.
TEST_F(RenderTool, FrameAfterThreeSecondsShowsOverlayAtTopLeftAndLitSky) {
  const test::Result run =
      Render({"--seed", "5", "--size", "640x360", "--seconds", "3", "--every", "0"});
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(Frames(), std::vector<std::string>{"frame-000100.png"});
  const QImage frame =
      QImage(QString::fromStdString((dir / "frames" / "frame-000100.png").string()))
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

// The same seed under another palette: the bright pixels forty seconds in (the overlay gone)
// are the same ones, and most of them in other colours. "The same" allows a few where the
// colours of overlapping stars add up differently, a hundred times fewer than the lit ones.
class PaletteFrame : public RenderTool, public ::testing::WithParamInterface<const char*> {
 protected:
  QImage Frame40s(const test::Argv& more) {
    test::Argv args{"--seed", "7", "--size", "640x360", "--seconds", "40", "--every", "0"};
    args.insert(args.end(), more.begin(), more.end());
    fs::remove_all(dir / "frames");
    const test::Result run = Render(args);
    EXPECT_EQ(run.status, 0) << run.err;
    return QImage(QString::fromStdString((dir / "frames" / "frame-001334.png").string()))
        .convertToFormat(QImage::Format_RGB32);
  }
};

TEST_P(PaletteFrame, LightsTheSamePixelsInOtherColours) {
  const QImage standard = Frame40s({});
  const QImage other = Frame40s({"--palette", GetParam()});
  ASSERT_EQ(standard.size(), QSize(640, 360));
  ASSERT_EQ(other.size(), standard.size());
  const auto bright = [](QRgb p) { return std::max({qRed(p), qGreen(p), qBlue(p)}) >= 64; };
  int lit = 0, unlike = 0, recoloured = 0;
  for (int y = 0; y < 360; ++y) {
    for (int x = 0; x < 640; ++x) {
      const QRgb a = standard.pixel(x, y), b = other.pixel(x, y);
      lit += bright(a);
      unlike += bright(a) != bright(b);
      recoloured +=
          bright(a) && std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                 std::abs(qBlue(a) - qBlue(b))}) >= 24;
    }
  }
  std::cout << GetParam() << ": bright " << lit << ", not alike " << unlike << ", recoloured "
            << recoloured << '\n';
  EXPECT_GT(lit, 2000);
  EXPECT_LE(unlike, lit / 100);
  EXPECT_GT(recoloured, lit / 3);
}

INSTANTIATE_TEST_SUITE_P(Palettes, PaletteFrame,
                         ::testing::Values("warm", "cool", "gold", "pastel", "vivid"),
                         [](const auto& row) { return std::string(row.param); });

}  // namespace
}  // namespace lv
