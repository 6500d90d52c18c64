// The shows of a saver that covers every monitor, as monitors come and go: Main asks its roster
// once at set-up and then before every frame which shows leave and which join, and applies the
// answer itself (the leaving first), so a show joins or leaves only between two frames.
#pragma once

#include <vector>

#include "interfaces/display.h"
#include "sim/scene.h"

namespace lv {

// One show: a scene and the display it is drawn on. Main does not own either.
struct Show {
  Scene* scene;
  Display* display;
};

// What changed since the roster was last asked. Main clears both lists after applying them, so
// that their storage is kept from frame to frame.
struct ShowChanges {
  std::vector<const Scene*> leaving;  // no call reaches these any more: they may be gone
  std::vector<Show> joining;
};

class ShowRoster {
 public:
  virtual ~ShowRoster() = default;
  // Adds to `changes`; an answer when nothing changed costs nothing.
  virtual void Update(ShowChanges& changes) = 0;
};

}  // namespace lv
