// The frame rate of the show, measured over Elapsed: the frames of each stretch of at least
// a second, and the line of text that shows the last measure ("33.3 fps", and the sky's seed
// after it when there is one to show: "33.3 fps  seed 7"). Its text lives in
// a buffer of its own, so counting a frame allocates nothing. The renderer counts every frame
// when the host asks for the frame rate (--fps).
#pragma once

#include <cstdint>
#include <string_view>

namespace lv {

class FrameRate {
 public:
  // From now on the text ends with the seed.
  void ShowSeed(std::uint64_t seed);
  // Once a frame, with that frame's Elapsed.
  void Count(std::int32_t elapsed);
  // Empty until a whole second has been measured.
  std::string_view Text() const { return {text_, length_}; }

 private:
  std::int32_t since_ = 0;  // Elapsed at the start of the stretch being measured
  int frames_ = -1;         // frames since then; -1 before the first frame
  char seed_[32] = {};      // "  seed N", or empty
  char text_[56] = {};
  std::size_t length_ = 0;
};

}  // namespace lv
