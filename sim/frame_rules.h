// How each kind moves in one frame, shared by the particle pass's two halves: the blocks that move
// sixteen slots at once and the walk that takes single slots through their rules.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "base/numbers.h"
#include "sim/scene.h"

namespace lv {

// Drag factor per tick (an index into kDragFactors, or none) and gravity per tick by kind.
// Kinds 7, 8, 9 and 17 feel neither, nor do the kinds without rules.
inline constexpr double kDragFactors[] = {0.98, 0.95, 0.94};
inline constexpr int kNoDrag = -1, kShellDrag = 0, kStarDrag = 1, kSparkDrag = 2;

struct KindPhysics {
  int drag;
  std::int16_t gravity;
};

inline constexpr KindPhysics kPhysics[kKindCount] = {
    {kNoDrag, 0},      // 0: no rules
    {kShellDrag, 10},  // 1 plain shell
    {kShellDrag, 10},  // 2 shell with a spark trail
    {kShellDrag, 10},  // 3 shell that casts off a bursting star
    {kNoDrag, 0},      // 4: no rules
    {kNoDrag, 0},      // 5: no rules
    {kNoDrag, 0},      // 6: no rules
    {kNoDrag, 0},      // 7 large flash
    {kNoDrag, 0},      // 8 medium flash
    {kNoDrag, 0},      // 9 small flash
    {kNoDrag, 0},      // 10: no rules
    {kStarDrag, 3},    // 11 plain star
    {kStarDrag, 3},    // 12 star ending in a small burst
    {kStarDrag, 3},    // 13 star ending in a pop
    {kStarDrag, 3},    // 14 star changing colour late
    {kSparkDrag, 2},   // 15 spark
    {kStarDrag, 6},    // 16 glitter-shedding star
    {kNoDrag, 0},      // 17 glitter point
    {kStarDrag, 3},    // 18 swerving star
    {kStarDrag, 3},    // 19 swerving star with a trail
    {kSparkDrag, 2},   // 20 trail spark
};

// How one kind moves in this frame: p = f^Step and G = g * Step, or 1 and 0 for a kind that
// feels neither (its velocity then stays exactly as it is).
struct KindMotion {
  double p;
  double G;
};

// What every particle of one frame shares. std::pow is called once per drag factor, so each
// p is exactly the per-particle pow it replaces.
struct FrameRules {
  explicit FrameRules(std::int16_t frameStep)
      : step(frameStep), stepReal(frameStep), tenthsByProduct(frameStep % 5 != 0) {
    for (std::size_t f = 0; f < std::size(kDragFactors); ++f) {
      dragFactor[f] = std::pow(kDragFactors[f], stepReal);
    }
    for (int k = 0; k < kKindCount; ++k) {
      kinds[k].p = kPhysics[k].drag == kNoDrag ? 1.0 : dragFactor[kPhysics[k].drag];
      kinds[k].G = Mul16(kPhysics[k].gravity, frameStep);
    }
  }

  static int IndexOf(std::int16_t kind) { return kind > 0 && kind < kKindCount ? kind : 0; }
  const KindMotion& Of(std::int16_t kind) const { return kinds[IndexOf(kind)]; }
  const KindMotion& Still() const { return kinds[0]; }

  KindMotion kinds[kKindCount];
  double dragFactor[std::size(kDragFactors)];  // each factor to the power Step
  std::int16_t step;
  double stepReal;
  // The move x + (vx / 10) Step may be worked out as (10 x + vx Step) * 0.1 with the same result:
  // true while Step is no multiple of 5. The exact value (10 x + vx Step) / 10 is then either a
  // multiple of 0.5 (a tie needs vx Step = 5 mod 10, so vx a multiple of 5, and then every step of
  // the division form is exact) or at least 0.1 from every half. 0.1 in double is (1 + 2^-54) / 10,
  // so n * 0.1 lies less than half a unit in the last place from n / 10 and gives every multiple of
  // 0.5 exactly; all other values lie far from a half, beyond the error of either form, and round
  // alike, to the same field or to the same overflow.
  bool tenthsByProduct;
};

}  // namespace lv
