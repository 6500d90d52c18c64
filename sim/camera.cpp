#include "sim/frame_steps.h"

namespace lv {

void CameraStep(Scene&) {}

}  // namespace lv
