// The scene: every piece of state the saver keeps for its whole run, in one object that
// the saver window owns (no globals anywhere in sim/ (with its bursts) or render/). Filled once at
// set-up by Main, then changed only by the frame steps. Field names follow the saver's own
// vocabulary; units are ticks, milliseconds, world units and percent as each comment says.
#pragma once

#include <cstdint>
#include <optional>

#include "base/random.h"
#include "sim/countdown_schedule.h"
#include "sim/pool.h"
#include "sim/scene_choices.h"
#include "sim/wall_time.h"

namespace lv {

inline constexpr int kPaletteRows = 65;
inline constexpr int kKindCount = 21;  // kinds 0..20; kindSize of any other kind reads 0
inline constexpr int kPatternCount = 8;

// Counts the tools report; cheap increments, never read by the saver itself.
struct SceneStats {
  std::int64_t launches = 0;
  std::int64_t bursts[kPatternCount] = {};  // by BurstShell's pattern number
  std::int64_t smallBursts = 0;             // SmallBurst
  std::int64_t pops = 0;                    // Pop
};

struct Scene {
  explicit Scene(RandomSource& source) : random(&source) {}

  // One fresh single-precision draw in [0, 1).
  float Rnd() { return random->Next(); }

  Pool pool;

  // Loop and pacing.
  std::int16_t step = 0;       // ticks the coming frame advances; 0 in the first frame
  std::int16_t stepCarry = 0;  // milliseconds measured but not yet turned into ticks
  std::int16_t frameMs = 0;    // milliseconds per tick
  std::uint32_t lastTick = 0;  // tick count at the end of the last wait cycle
  std::int32_t elapsed = 0;    // milliseconds since set-up
  double loadRatio = 0;        // d / (d + 10) of the last wait cycle
  int liveCount = 0;           // live particles met by this frame's pass
  std::int16_t drawMethod = 0;
  std::int16_t showBursts = 0;
  std::int16_t useTexture = 0;

  // Screen, in device pixels; set by the saver window before Main runs.
  std::int16_t screenWidth = 0;
  std::int16_t screenHeight = 0;

  // Camera orbit.
  std::int16_t camYaw = 0;   // degrees, -359..359
  std::int16_t camMode = 0;  // 0 still, else turn (1 down, 2 up) + zoom (4 out, 8 in)
  double camTimer = 0;       // ticks to the next switch between still and moving
  double camInterval = 0;    // ticks
  double camDist = 0;        // world units, 2000..6000
  double camCos = 1, camSin = 0, camX = 0, camZ = 0;

  // Launch scheduling.
  std::int16_t launchTimer = 0;  // ticks to the next launch
  std::int16_t launchMin = 0;
  std::int16_t launchSpan = 0;

  // Fixed tables.
  std::int16_t palette[kPaletteRows][3] = {};  // percent; rows 0..6 set
  std::int16_t paletteLast = 0;
  std::int16_t kindSize[kKindCount] = {};  // sprite size in world units, by kind
  double sinTable[360] = {};
  double cosTable[360] = {};

  // The fade box colour, 0xAARRGGBB (black with the trail setting's alpha).
  std::uint32_t fadeColor = 0;

  SceneStats stats;

  // The choices of the run (the palette FillPalette copies, a countdown), made before set-up.
  SceneChoices choices;
  // What the wall clock said this frame, when Main follows one; the countdown's moment then.
  std::optional<LocalTime> wallTime;
  CountdownMoment countdown;
  std::int64_t finaleBursts = 0;  // shells burst in finales: each takes the next pattern

  RandomSource* random;
};

// kindSize of a kind outside the table is 0: a sprite that covers no pixels.
inline std::int16_t KindSizeOf(const Scene& s, std::int16_t kind) {
  return kind >= 0 && kind < kKindCount ? s.kindSize[kind] : std::int16_t{0};
}

}  // namespace lv
