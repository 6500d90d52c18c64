// What a bursting particle becomes. The particle pass hands a slot to one of these; each
// emits its burst through the pool's SetP2/SetP3 and frees the slot: Bom1 and Bom2 once
// everything is placed, Bom3 just before its flash.
#pragma once

#include "sim/scene.h"

namespace lv {

// Bom1's patterns by the number it draws (0..7); also the names the tools print.
inline constexpr const char* kPatternNames[kPatternCount] = {
    "NormalFire", "NormalFire2", "SpFire1", "MixFire1", "SpFire2", "TypeFire", "TypeFire2",
    "DoubleFire1"};

void Bom1(Scene& s, int index);  // a shell at the top of its climb: one of the eight patterns
void Bom2(Scene& s, int index);  // a kind 12 star: SmallFire
void Bom3(Scene& s, int index);  // a kind 13 star: a pop of two sparks and a small flash

}  // namespace lv
