#include "render/frame_rate.h"

#include <algorithm>
#include <cstdio>

namespace lv {

namespace {
constexpr std::int32_t kStretchMs = 1000;
}  // namespace

void FrameRate::ShowSeed(std::uint64_t seed) {
  std::snprintf(seed_, sizeof seed_, "  seed %llu", static_cast<unsigned long long>(seed));
}

void FrameRate::Count(std::int32_t elapsed) {
  // The first frame only starts the clock: a rate counts the gaps between frames.
  if (frames_ < 0) {
    since_ = elapsed;
    frames_ = 0;
    return;
  }
  ++frames_;
  const std::int32_t span = elapsed - since_;
  if (span < kStretchMs) return;
  const int written =
      std::snprintf(text_, sizeof text_, "%.1f fps%s", frames_ * 1000.0 / span, seed_);
  length_ = written > 0 ? std::min(static_cast<std::size_t>(written), sizeof text_ - 1) : 0;
  since_ = elapsed;
  frames_ = 0;
}

}  // namespace lv
