#include "sim/saver_main.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "base/color.h"
#include "base/numbers.h"
#include "settings/conversions.h"
#include "sim/frame_steps.h"
#include "sim/tables.h"

namespace lv {

Main::Main(Scene& scene, Display& display, SaverServices services)
    : s_(scene), display_(display), io_(services) {}

void Main::Run() {
  try {
    SetUp();
    for (;;) Frame();
  } catch (const RuntimeError& error) {
    ExitPath(error.what());
  }
}

void Main::SetUp() {
  Mouse_cu(io_.cursor, kMouseHide);
  io_.window.MakeTopmost();
  // From here on every run-time error reaches the exit path (Run's handler).
  display_.DrawGlowSprite();
  s_.pool.FreeAll();
  FillKindSize(s_);
  s_.pool.NextSlot = 0;
  FillPalette(s_);

  s_.CamInterval = ReadSaverDouble(io_.settings, Setting(kO2), io_.diagnostics) * 10;
  s_.CamDist = 2000 + 4000 * s_.Rnd();
  s_.CamTimer = s_.CamInterval;

  s_.LaunchTimer = 0;
  s_.Elapsed = 0;
  display_.ClearBackBuffer();

  const auto fade = static_cast<float>(ReadSaverDouble(io_.settings, Setting(kO3), io_.diagnostics) / 16);
  s_.FadeColor = CreateColorRGBA(0, 0, 0, fade);

  s_.LaunchMin = ReadSaverInt16(io_.settings, Setting(kO1), io_.diagnostics);
  s_.FrameMs = ReadSaverInt16(io_.settings, Setting(kO4), io_.diagnostics);
  s_.LaunchSpan = Add16(s_.LaunchMin, 20);

  s_.UseTexture = ReadSaverInt16(io_.settings, Setting(kC3), io_.diagnostics);
  s_.DrawMethod = ReadSaverInt16(io_.settings, Setting(kC1), io_.diagnostics);
  // Used as it is, like every number that converts; but an empty sky needs a reason.
  if (s_.DrawMethod < Setting(kC1).min || s_.DrawMethod > Setting(kC1).max) {
    io_.diagnostics << "lumivane: setting C1 = " << s_.DrawMethod << " names no display method ("
                    << Setting(kC1).min << ".." << Setting(kC1).max
                    << "); only the overlay is drawn\n";
  }
  s_.ShowBursts = ReadSaverInt16(io_.settings, Setting(kC2), io_.diagnostics);

  display_.PrepareText();
  s_.LastTick = io_.clock.TickCount();
  display_.StartScene();
  FillSineTables(s_);
}

void Main::Frame() {
  CameraStep(s_);
  LaunchStep(s_);
  ParticlePass(s_);
  display_.DrawParticles();
  display_.ComposeFirstHalf();
  Wait();
  display_.ComposeSecondHalf();
}

std::int32_t Main::MeasureCycle() {
  const std::uint32_t now = io_.clock.TickCount();
  // Unsigned difference: a tick counter that wraps still gives the true gap. A clock that
  // stepped backwards shows as a "negative" gap and counts as no time at all.
  const auto gap = static_cast<std::int32_t>(now - s_.LastTick);
  s_.LastTick = now;
  return std::clamp(gap, 0, kMaxCycleMs);
}

void Main::Wait() {
  do {
    io_.events.ProcessEvents();
    io_.clock.Sleep(10);
    io_.events.ProcessEvents();
    const std::int32_t d = MeasureCycle();
    s_.Elapsed = s_.Elapsed > std::numeric_limits<std::int32_t>::max() - d
                     ? std::numeric_limits<std::int32_t>::max()
                     : s_.Elapsed + d;
    s_.LoadRatio = d / (d + 10.0);
    const std::int16_t t = R16(s_.StepCarry + d);
    if (s_.FrameMs == 0) throw DivisionByZeroError();
    s_.Step = static_cast<std::int16_t>(t / s_.FrameMs);
    s_.StepCarry = static_cast<std::int16_t>(t - s_.Step * s_.FrameMs);
  } while (s_.Step == 0);
}

void Main::ExitPath(const char* reason) {
  io_.window.Hide();
  Mouse_cu(io_.cursor, kMouseShow);
  io_.diagnostics << "lumivane: stopped: " << reason << '\n';
  io_.diagnostics.flush();
  io_.end.End(1);
  std::abort();  // End does not return; this only keeps a faulty platform from carrying on
}

}  // namespace lv
