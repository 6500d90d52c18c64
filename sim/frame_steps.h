// The three simulation steps of each frame, in the order Main calls them: the camera
// orbit, the launch of at most one shell, and the particle pass over all 2048 slots.
#pragma once

#include "sim/scene.h"

namespace lv {

void CameraStep(Scene& s);    // sim/camera.cpp
void LaunchStep(Scene& s);    // sim/launch.cpp
void ParticlePass(Scene& s);  // sim/particle_pass.cpp; sets liveCount

}  // namespace lv
