// A palette changes the colours and nothing else: with the same seed and Steps the sky under
// every palette holds the same particles in the same slots, and each one's colour is the
// chosen palette's row where the standard palette's run has that row's colour (a flash stays
// white in both).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "base/named_rows.h"
#include "running_saver.h"
#include "sim/palettes.h"

namespace lv {
namespace {

bool SameColour(const Particle& p, const std::int16_t (&row)[3]) {
  return p.r == row[0] && p.g == row[1] && p.b == row[2];
}

bool White(const Particle& p) { return p.r == 100 && p.g == 100 && p.b == 100; }

}  // namespace

void PrintTo(const NamedPalette& palette, std::ostream* os) { *os << palette.name; }

namespace {

class PaletteRun : public testing::TestWithParam<NamedPalette> {};

TEST_P(PaletteRun, TheSameSkyInTheChosenColours) {
  const NamedPalette& chosen = GetParam();
  test::Saver standard(31, {}), other(31, {}, SceneChoices{&chosen, {}});
  SeededRandom stepsA(8), stepsB(8);
  int compared = 0, recoloured = 0;
  for (int frame = 1; frame <= 4000; ++frame) {
    standard.Frame(static_cast<std::int16_t>(1 + static_cast<int>(stepsA.Next() * 3)));
    other.Frame(static_cast<std::int16_t>(1 + static_cast<int>(stepsB.Next() * 3)));
    if (frame % 50 != 0) continue;
    const Pool& a = standard.scene->pool;
    const Pool& b = other.scene->pool;
    for (int i = 0; i < kPoolSize; ++i) {
      ASSERT_EQ(a.slotUsed[i], b.slotUsed[i]) << "slot " << i << " at frame " << frame;
      if (!a.IsLive(i)) continue;
      Particle pa = a.Get(i), pb = b.Get(i);
      int row = 0;
      while (row < kPaletteRowsSet && !SameColour(pa, StandardPalette().rows[row])) ++row;
      ASSERT_LT(row, kPaletteRowsSet) << "a colour of no row in slot " << i;
      ASSERT_TRUE(SameColour(pb, chosen.rows[row]) || (White(pa) && White(pb)))
          << "slot " << i << " row " << row << ": " << pb.r << " " << pb.g << " " << pb.b;
      recoloured += !SameColour(pb, StandardPalette().rows[row]);
      pa.r = pb.r, pa.g = pb.g, pa.b = pb.b;
      ASSERT_EQ(std::memcmp(&pa, &pb, sizeof pa), 0) << "slot " << i << " differs beyond colour";
      ++compared;
    }
  }
  EXPECT_GT(compared, 10000);
  if (chosen.name != StandardPalette().name) {
    EXPECT_GT(recoloured, compared / 2);
  }
  EXPECT_EQ(standard.scene->stats.launches, other.scene->stats.launches);
}

// Bright on black: the strongest component of every row is full, none is below zero.
TEST_P(PaletteRun, EveryRowIsAtFullStrengthInItsStrongestComponent) {
  for (const auto& row : GetParam().rows) {
    EXPECT_EQ(std::max({row[0], row[1], row[2]}), 100);
    EXPECT_GE(std::min({row[0], row[1], row[2]}), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Palettes, PaletteRun, testing::ValuesIn(kPalettes),
                         [](const testing::TestParamInfo<NamedPalette>& row) {
                           return std::string(row.param.name);
                         });

TEST(Palettes, TheStandardOneIsTheSceneTableAsItAlwaysWas) {
  EXPECT_EQ(FindByName(kPalettes, "standard"), &StandardPalette());
  const std::int16_t rows[kPaletteRowsSet][3] = {{100, 100, 100}, {100, 50, 50},  {50, 100, 50},
                                                 {50, 50, 100},   {100, 100, 50}, {50, 100, 100},
                                                 {100, 50, 100}};
  EXPECT_EQ(std::memcmp(rows, StandardPalette().rows, sizeof rows), 0);
  EXPECT_EQ(JoinedNames(kPalettes), "standard|warm|cool|gold|pastel|vivid");
}

}  // namespace
}  // namespace lv
