// Several displays of one scene as the one display Main draws the scene on: every call goes to
// each member in turn. For the monitor modes that share a scene among monitors (a sky spanning
// them, one mirrored): the scene moves once a frame and every monitor draws it. Members join
// and leave only between frames; they must outlive their membership.
#pragma once

#include <vector>

#include "interfaces/display.h"

namespace lv {

class DisplayGroup final : public Display {
 public:
  void Add(Display& member) { members_.push_back(&member); }

  void DrawGlowSprite() override;
  void ClearBackBuffer() override;
  void PrepareText() override;
  void StartScene() override;
  void DrawParticles() override;
  void ComposeFirstHalf() override;
  void ComposeSecondHalf() override;

 private:
  std::vector<Display*> members_;
};

}  // namespace lv
