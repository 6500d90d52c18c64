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
    : shows_{Show{&scene, &display}}, io_(services) {}

Main::Main(ShowRoster& roster, SaverServices services) : roster_(&roster), io_(services) {}

void Main::Run() {
  try {
    SetUp();
    for (;;) Frame();
  } catch (const RuntimeError& error) {
    ExitPath(error.what());
  }
}

void Main::SetUp() {
  SetCursorVisible(io_.cursor, kHideCursor);
  io_.window.MakeTopmost();
  // From here on every run-time error reaches the exit path (Run's handler).
  ReadSettings();
  for (const Show& show : shows_) SetUpShow(*show.scene, *show.display);
  FollowRoster();
}

void Main::FollowRoster() {
  if (!roster_) return;
  roster_->Update(changes_);
  for (const Scene* scene : changes_.leaving) RemoveShow(*scene);
  for (const Show& show : changes_.joining) AddShow(*show.scene, *show.display);
  changes_.leaving.clear();
  changes_.joining.clear();
}

// In set-up's order of reads, so that a setting that cannot be used is reported in that order,
// and once however many shows there are.
void Main::ReadSettings() {
  Settings& o = settings_;
  o.camInterval = ReadSaverDouble(io_.settings, Setting(kCameraInterval), io_.diagnostics) * 10;
  const auto fade =
      static_cast<float>(ReadSaverDouble(io_.settings, Setting(kTrails), io_.diagnostics) / 16);
  o.fadeColor = CreateColorRGBA(0, 0, 0, fade);
  o.launchMin = ReadSaverInt16(io_.settings, Setting(kShells), io_.diagnostics);
  o.frameMs = ReadSaverInt16(io_.settings, Setting(kTick), io_.diagnostics);
  o.useTexture = ReadSaverInt16(io_.settings, Setting(kTexture), io_.diagnostics);
  o.drawMethod = ReadSaverInt16(io_.settings, Setting(kMethod), io_.diagnostics);
  // Used as it is, like every number that converts; but an empty sky needs a reason.
  if (o.drawMethod < Setting(kMethod).min || o.drawMethod > Setting(kMethod).max) {
    io_.diagnostics << "lumivane: setting C1 = " << o.drawMethod << " names no display method ("
                    << Setting(kMethod).min << ".." << Setting(kMethod).max
                    << "); only the overlay is drawn\n";
  }
  o.showBursts = ReadSaverInt16(io_.settings, Setting(kBursts), io_.diagnostics);
}

void Main::SetUpShow(Scene& s, Display& display) {
  display.DrawGlowSprite();
  s.pool.FreeAll();
  FillKindSize(s);
  s.pool.nextSlot = 0;
  FillPalette(s);

  s.camInterval = settings_.camInterval;
  s.camDist = 2000 + 4000 * s.Rnd();
  s.camTimer = s.camInterval;

  s.launchTimer = 0;
  s.elapsed = 0;
  display.ClearBackBuffer();

  s.fadeColor = settings_.fadeColor;

  s.launchMin = settings_.launchMin;
  s.frameMs = settings_.frameMs;
  s.launchSpan = Add16(s.launchMin, 20);

  s.useTexture = settings_.useTexture;
  s.drawMethod = settings_.drawMethod;
  s.showBursts = settings_.showBursts;

  display.PrepareText();
  s.lastTick = io_.clock.TickCount();
  display.StartScene();
  FillSineTables(s);
}

void Main::AddShow(Scene& scene, Display& display) {
  SetUpShow(scene, display);
  shows_.push_back(Show{&scene, &display});
}

void Main::RemoveShow(const Scene& scene) {
  std::erase_if(shows_, [&](const Show& show) { return show.scene == &scene; });
}

void Main::Frame() {
  FollowRoster();
  if (wallClock_) {
    const LocalTime now = wallClock_->Now();
    for (const Show& show : shows_) FollowWallTime(*show.scene, now, *wallClock_);
  }
  for (const Show& show : shows_) {
    Scene& s = *show.scene;
    CameraStep(s);
    LaunchStep(s);
    ParticlePass(s);
    show.display->DrawParticles();
    show.display->ComposeFirstHalf();
  }
  Wait();
  for (const Show& show : shows_) show.display->ComposeSecondHalf();
}

std::int32_t Main::MeasureCycle(Scene& lead) {
  const std::uint32_t now = io_.clock.TickCount();
  // Unsigned difference: a tick counter that wraps still gives the true gap. A clock that
  // stepped backwards shows as a "negative" gap and counts as no time at all.
  const auto gap = static_cast<std::int32_t>(now - lead.lastTick);
  lead.lastTick = now;
  return std::clamp(gap, 0, kMaxCycleMs);
}

void Main::SleepCycle() {
  io_.events.ProcessEvents();
  io_.clock.Sleep(10);
  io_.events.ProcessEvents();
}

void Main::Wait() {
  // No monitor to show on for the moment: the events still run (a click still ends the saver,
  // a monitor that comes back joins at the next frame) and the saver still sleeps.
  if (shows_.empty()) return SleepCycle();
  Scene& lead = *shows_.front().scene;
  do {
    SleepCycle();
    const std::int32_t d = MeasureCycle(lead);
    for (const Show& show : shows_) {
      Scene& s = *show.scene;
      s.elapsed = s.elapsed > std::numeric_limits<std::int32_t>::max() - d
                      ? std::numeric_limits<std::int32_t>::max()
                      : s.elapsed + d;
      s.loadRatio = d / (d + 10.0);
    }
    const std::int16_t t = R16(lead.stepCarry + d);
    if (lead.frameMs == 0) throw DivisionByZeroError();
    lead.step = static_cast<std::int16_t>(t / lead.frameMs);
    lead.stepCarry = static_cast<std::int16_t>(t - lead.step * lead.frameMs);
  } while (lead.step == 0);
  for (const Show& show : shows_) {
    show.scene->step = lead.step;
    show.scene->stepCarry = lead.stepCarry;
    show.scene->lastTick = lead.lastTick;
  }
}

void Main::ExitPath(const char* reason) {
  io_.window.Hide();
  SetCursorVisible(io_.cursor, kShowCursor);
  io_.diagnostics << "lumivane: stopped: " << reason << '\n';
  io_.diagnostics.flush();
  io_.end.End(1);
  std::abort();  // End does not return; this only keeps a faulty platform from carrying on
}

}  // namespace lv
