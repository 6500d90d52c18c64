// What a bursting particle becomes. The particle pass hands a slot to one of these; each
// places its burst through the pool and frees the slot: BurstShell and SmallBurst once
// everything is placed, Pop just before its flash.
#pragma once

#include "sim/scene.h"

namespace lv {

// BurstShell's patterns by the number it draws (0..7); also the names the tools print.
inline constexpr const char* kPatternNames[kPatternCount] = {
    "NormalFire", "NormalFire2", "SpFire1",   "MixFire1",
    "SpFire2",    "TypeFire",    "TypeFire2", "DoubleFire1"};

void BurstShell(Scene& s, int index);  // a shell at the top of its climb: one of the eight patterns
void SmallBurst(Scene& s, int index);  // a kind 12 star: SmallFire
void Pop(Scene& s, int index);         // a kind 13 star: two sparks and a small flash

}  // namespace lv
