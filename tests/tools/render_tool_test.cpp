// lumivane-render run as a user runs it (under the X server the tests run under): what a bad
// command line does, which frames it writes, that a written frame is the show the right way up
// rather than a black or mirrored read-back, and where the countdown and the clock draw at a
// simulated wall time.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <algorithm>
#include <cctype>
#include <cstdio>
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

  // The frame a run of `args` ends with, written alone (--every 0), as RGB32.
  QImage LastFrame(test::Argv args, int frame) {
    args.insert(args.end(), {"--every", "0"});
    fs::remove_all(dir / "frames");
    const test::Result run = Render(args);
    EXPECT_EQ(run.status, 0) << run.err;
    char name[32];
    std::snprintf(name, sizeof name, "frame-%06d.png", frame);
    return QImage(QString::fromStdString((dir / "frames" / name).string()))
        .convertToFormat(QImage::Format_RGB32);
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
  // What is wrong comes first, on a line of its own; the usage follows.
  const std::string first = run.err.substr(0, run.err.find('\n'));
  EXPECT_TRUE(first.starts_with("lumivane-render: ")) << run.err;
  EXPECT_NE(first.find(GetParam().message), std::string::npos) << run.err;
  EXPECT_FALSE(fs::exists(dir / "frames"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadCommandLine,
    ::testing::Values(BadLine{{"--fps", "30"}, "unknown option \"--fps\""},
                      BadLine{{"--size", "640"}, "--size wants WxH"},
                      BadLine{{"--size", "40000x300"}, "--size wants WxH"},
                      BadLine{{"--frames", "0"}, "--frames wants a whole number 1 or more"},
                      BadLine{{"--frames", "3", "--seconds", "1"}, "exclude each other"},
                      BadLine{{"--C1", "two"}, "--C1 wants a whole number"},
                      BadLine{{"--O4", "40000"}, "--O4 wants a whole number"},
                      BadLine{{"--every"}, "--every needs a value"},
                      BadLine{{"--countdown"}, "--countdown and --clock need --wall-time"},
                      BadLine{{"--clock"}, "--countdown and --clock need --wall-time"},
                      BadLine{{"--wall-time", "2026-12-31T23:59:50", "--countdown", "24:00"},
                              "--countdown wants a time of day HH:MM, 00:00..23:59, not \"24:00\""},
                      BadLine{{"--wall-time", "2026-12-31T23:59:50", "--clock=yes"},
                              "--clock takes no value"},
                      BadLine{{"--wall-time", "2026-02-29T12:00:00"}, "--wall-time wants"},
                      BadLine{{"--wall-time", "2026-12-31 23:59:50"}, "--wall-time wants"},
                      BadLine{{"--wall-time", "2026-12-31T24:00:00"}, "--wall-time wants"}),
    // Readable test names: {"--size", "640"} is size_640, "23:59" is 23_59.
    [](const ::testing::TestParamInfo<BadLine>& row) {
      std::string name;
      for (const std::string& arg : row.param.args) {
        std::string word = arg.substr(arg.find_first_not_of('-'));
        std::replace_if(
            word.begin(), word.end(), [](unsigned char c) { return !std::isalnum(c); }, '_');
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
    test::Argv args{"--seed", "7", "--size", "640x360", "--seconds", "40"};
    args.insert(args.end(), more.begin(), more.end());
    return LastFrame(args, 1334);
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

// A frame at a simulated wall time beside the same frame without the wall-time flags: where it
// differs. At 30 ms a frame, frame F shows the wall time given plus (F - 1) * 30 ms.
enum class Drawn { kNowhere, kInTheCentre, kInTheBottomRightCorner, kAcrossTheSky };

struct WallTimeCase {
  const char* name;
  test::Argv flags;
  int frame;
  Drawn drawn;
};

void PrintTo(const WallTimeCase& row, std::ostream* os) { *os << row.name; }

class WallTimeFrame : public RenderTool, public ::testing::WithParamInterface<WallTimeCase> {};

TEST_P(WallTimeFrame, DrawsOnlyWhereTheChoiceDraws) {
  const WallTimeCase& row = GetParam();
  const test::Argv plain{"--seed", "5", "--size", "640x360", "--frames", std::to_string(row.frame)};
  test::Argv chosen = plain;
  chosen.insert(chosen.end(), row.flags.begin(), row.flags.end());
  const QImage without = LastFrame(plain, row.frame);
  const QImage with = LastFrame(chosen, row.frame);
  ASSERT_EQ(without.size(), QSize(640, 360));
  ASSERT_EQ(with.size(), without.size());

  // The countdown's number and gauge, or its greeting; the clock's "12:34".
  const QRect centre(160, 90, 320, 180), corner(560, 315, 80, 45);
  const QRect& area = row.drawn == Drawn::kInTheBottomRightCorner ? corner : centre;
  int inside = 0, outside = 0;
  for (int y = 0; y < 360; ++y) {
    for (int x = 0; x < 640; ++x) {
      if (with.pixel(x, y) == without.pixel(x, y)) continue;
      ++(area.contains(x, y) ? inside : outside);
    }
  }
  std::cout << row.name << ": " << inside << " pixels differ inside, " << outside << " outside\n";
  switch (row.drawn) {
    case Drawn::kNowhere:
      EXPECT_EQ(inside + outside, 0);
      break;
    case Drawn::kInTheCentre:
    case Drawn::kInTheBottomRightCorner:
      EXPECT_GT(inside, 50);
      EXPECT_EQ(outside, 0);
      break;
    case Drawn::kAcrossTheSky:  // the finale's shells, at the shortest gap
      EXPECT_GT(outside, 640 * 360 / 10);
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WallTimeFrame,
    ::testing::Values(WallTimeCase{"FiveSecondsToNewYear",
                                   {"--wall-time", "2026-12-31T23:59:55", "--countdown"},
                                   10,
                                   Drawn::kInTheCentre},
                      WallTimeCase{"MidnightOfAnotherNight",
                                   {"--wall-time", "2026-12-30T23:59:55", "--countdown"},
                                   10,
                                   Drawn::kNowhere},
                      WallTimeCase{"NoonWithTheNewYearCountdown",
                                   {"--wall-time", "2026-06-01T12:00:00", "--countdown"},
                                   10,
                                   Drawn::kNowhere},
                      WallTimeCase{"FiveSecondsToNoon",
                                   {"--wall-time", "2026-06-01T11:59:55", "--countdown=12:00"},
                                   10,
                                   Drawn::kInTheCentre},
                      WallTimeCase{"FinaleFiveSecondsIn",
                                   {"--wall-time", "2027-01-01T00:00:05", "--countdown"},
                                   100,
                                   Drawn::kAcrossTheSky},
                      // From two seconds before midnight: frame 67 is 23:59:59.98, frame 134 two
                      // seconds into the new year.
                      WallTimeCase{"LastFrameOfTheOldYear",
                                   {"--wall-time", "2026-12-31T23:59:58", "--countdown"},
                                   67,
                                   Drawn::kInTheCentre},
                      WallTimeCase{"TwoSecondsIntoTheNewYear",
                                   {"--wall-time", "2026-12-31T23:59:58", "--countdown"},
                                   134,
                                   Drawn::kAcrossTheSky},
                      WallTimeCase{"Clock",
                                   {"--wall-time", "2026-06-01T12:34:56", "--clock"},
                                   10,
                                   Drawn::kInTheBottomRightCorner}),
    [](const auto& row) { return std::string(row.param.name); });

// The same wall time gives the same bytes, across midnight too.
TEST_F(RenderTool, WallTimeFramesAreTheSameEveryRun) {
  const test::Argv args{"--seed",      "5",      "--size",      "320x180",
                        "--frames",    "100",    "--wall-time", "2026-12-31T23:59:58",
                        "--countdown", "--clock"};
  const auto bytes = [&] {
    const QImage frame = LastFrame(args, 100);
    EXPECT_EQ(frame.size(), QSize(320, 180));
    return QByteArray(reinterpret_cast<const char*>(frame.constBits()), frame.sizeInBytes());
  };
  EXPECT_EQ(bytes(), bytes());
}

}  // namespace
}  // namespace lv
