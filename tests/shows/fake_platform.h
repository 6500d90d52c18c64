// A platform of the shows layer with no window system: monitors a test sets, surfaces that
// say what they were made for, a real OpenGL device on each drawn one (Mesa's surfaceless EGL,
// so no X server or compositor), a surface that fails on the monitors a test names, and a
// mirror that records its frames or none.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "shows/show_platform.h"
#include "support/blank_glyphs.h"

namespace lv::test {

class FakePlatform;

class FakeSurface final : public ShowSurface {
 public:
  FakeSurface(FakePlatform& platform, const Monitor& monitor, SurfaceUse use,
              std::optional<int> drawScale);
  ~FakeSurface() override;

  const Monitor& GetMonitor() const { return monitor_; }
  SurfaceUse Use() const { return use_; }
  void Close() { gone_ = true; }

  PixelSize Pixels() const override { return pixels_; }
  int Scale() const override { return scale_; }
  std::unique_ptr<GlContext> MakeContext() override;
  bool Follow() override;
  bool Gone() const override { return gone_; }
  void MakeTopmost() override {}
  void Hide() override {}

 private:
  void Take(const Monitor& monitor);

  FakePlatform& platform_;
  Monitor monitor_;
  const SurfaceUse use_;
  const std::optional<int> drawScale_;
  PixelSize pixels_;
  int scale_ = 1;
  bool gone_ = false;
};

class FakePlatform final : public ShowPlatform {
 public:
  // The monitors from now on, a change when they differ.
  void Set(std::vector<Monitor> monitors);
  // Surfaces on monitors of these names fail to start from now on.
  std::set<std::string> failing;
  // Whether Mirror copies (else every monitor draws).
  bool mirrors = true;
  // The surfaces there are, in the order made.
  std::vector<FakeSurface*> surfaces;
  int mirrorsMade = 0;

  std::vector<Monitor> Monitors() override { return monitors_; }
  bool TakeChange() override;
  std::unique_ptr<ShowSurface> MakeSurface(const Monitor& monitor, SurfaceUse use,
                                           std::optional<int> drawScale) override;
  GlyphSource& Glyphs() override { return glyphs_; }
  std::unique_ptr<Display> Mirror(ShowSurface& lead, GlDevice& leadDevice,
                                  const std::vector<ShowSurface*>& copies) override;

  const Monitor* Find(std::uint64_t id) const;

 private:
  std::vector<Monitor> monitors_;
  bool changed_ = true;
  BlankGlyphs glyphs_;
};

}  // namespace lv::test
