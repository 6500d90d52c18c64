#include "sim/frame_steps.h"

namespace lv {

void ParticlePass(Scene&) {}

}  // namespace lv
