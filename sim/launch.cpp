#include "sim/frame_steps.h"

namespace lv {

void LaunchStep(Scene&) {}

}  // namespace lv
