// The shows of a saver that covers every monitor, as monitors come and go. qt/saver_shows.h
// keeps one show per monitor.
#pragma once

namespace lv {

// Named only: the roster answers through Main's own calls, and Main lives in sim/, above
// this layer.
class Main;

// Main asks once at set-up and then before every frame; the roster answers through
// Main::AddShow and Main::RemoveShow, so a show joins or leaves only between two frames. An
// answer when nothing changed costs nothing.
class ShowRoster {
 public:
  virtual ~ShowRoster() = default;
  virtual void Update(Main& main) = 0;
};

}  // namespace lv
