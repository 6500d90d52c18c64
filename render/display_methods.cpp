/*
 * Turns the live particles into quads: a shared walk sets up the device, projects each live slot
 * and hands point and colour to the chosen method's lambda, which draws the diamonds. The additive
 * mode and any texture bound stay set afterwards; ComposeFirstHalf resets both.
 */
#include "render/display_methods.h"

#include <cstdint>

#include "base/color.h"
#include "render/projection.h"
#include "render/tail_diamond.h"

namespace lv {
namespace {

// Channels and alpha count in hundredths: r = 50 is passed on as 0.5.
std::uint32_t ParticleColour(const Particle& p) {
  return CreateColorRGBA(static_cast<float>(p.r / 100.0), static_cast<float>(p.g / 100.0),
                         static_cast<float>(p.b / 100.0), static_cast<float>(p.alpha / 100.0));
}

// The part all four methods share: the mode, the texture, and the walk over the live slots.
// drawDiamonds(particle, point, colour) draws one projected particle.
template <typename DrawDiamonds>
void DrawLiveParticles(const Scene& s, GraphicsDevice& device, DrawDiamonds drawDiamonds) {
  device.SetBlendMode(BlendMode::kAdditive);
  if (s.useTexture == 1) device.SetTexture(Surface::kGlowTexture);
  for (int i = 0; i < kPoolSize; ++i) {
    // A dead slot is passed over, not taken as the end, so gaps between live ones do no harm.
    if (!s.pool.IsLive(i)) continue;
    const Particle p = s.pool.Get(i);
    const std::optional<ScreenPoint> at = ProjectPoint(s, p);
    // Empty for a depth below 100, so `at` must not be read before this test.
    if (!at) continue;
    drawDiamonds(p, *at, ParticleColour(p));
  }
}

}  // namespace

void EasyDraw(const Scene& s, GraphicsDevice& device, QuadVertices& quad) {
  DrawLiveParticles(s, device, [&](const Particle&, const ScreenPoint& at, std::uint32_t c) {
    // Velocity plays no part here; k = 200 gives a half-diagonal of 80.
    DrawTailDiamond(device, quad, at, kStraightDown, at.k / 2.5, 1, c);
  });
}

void SpeedyDraw(const Scene& s, GraphicsDevice& device, QuadVertices& quad) {
  DrawLiveParticles(s, device, [&](const Particle& p, const ScreenPoint& at, std::uint32_t c) {
    const double size = at.k / 5;
    const TailDirection tail = TailOf(s, p);
    // With k = 200, size is 40 and q is 80, the same as EasyDraw's before stretching.
    DrawTailDiamond(device, quad, at, tail, 2 * size, tail.stretch, c);
  });
}

void NormalDraw(const Scene& s, GraphicsDevice& device, QuadVertices& quad) {
  DrawLiveParticles(s, device, [&](const Particle& p, const ScreenPoint& at, std::uint32_t c) {
    const double size = at.k / 5;
    const TailDirection tail = TailOf(s, p);
    // Both diamonds are drawn additively, so their light sums where they overlap.
    DrawTailDiamond(device, quad, at, tail, size, 1, c);                 // core
    DrawTailDiamond(device, quad, at, tail, 2 * size, tail.stretch, c);  // streak
  });
}

void OldDraw(const Scene& s, GraphicsDevice& device, QuadVertices& quad) {
  DrawLiveParticles(s, device, [&](const Particle& p, const ScreenPoint& at, std::uint32_t c) {
    const double size = at.k / 5;
    const TailDirection tail = TailOf(s, p);
    // The reverse of NormalDraw: the smaller diamond stretches, so k = 200 gives a streak of q =
    // 40 and a plain glow of 80.
    DrawTailDiamond(device, quad, at, tail, size, tail.stretch, c);  // streak
    DrawTailDiamond(device, quad, at, tail, 2 * size, 1, c);         // glow
  });
}

}  // namespace lv
