// The clock Main runs on: the system's, or with --frame-exact one over it that steps by frames
// (sim/frame_exact_clock.h).
#pragma once

#include "os/system_clock.h"
#include "sim/frame_exact_clock.h"

namespace lv {

class ShowClock {
 public:
  explicit ShowClock(bool frameExact) : frameExact_(frameExact) {}
  ShowClock(const ShowClock&) = delete;
  ShowClock& operator=(const ShowClock&) = delete;
  Clock& Get() { return frameExact_ ? static_cast<Clock&>(exact_) : system_; }

 private:
  SystemClock system_;
  FrameExactClock exact_{system_};
  bool frameExact_;
};

}  // namespace lv
