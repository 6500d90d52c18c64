// The burst patterns. Each takes the bursting particle's position and velocity, makes its
// draws in its own fixed order, places its stars and flash through the pool (dropping what
// does not fit) and leaves freeing the bursting slot to its caller: BurstShell for the eight
// shell patterns, SmallBurst for SmallFire.
#pragma once

#include "sim/bursts/stars.h"
#include "sim/scene.h"

namespace lv {

// 85 stars in one colour and one star type for the burst, then a large flash.
void NormalFire(Scene& s, const BurstPoint& o);
// 85 kind 11 stars each in its own colour, then a white flash.
void NormalFire2(Scene& s, const BurstPoint& o);
// 9 to 32 kind 12 stars in random directions, each in its own colour, then a white flash.
void SpFire1(Scene& s, const BurstPoint& o);
// 85 stars in one colour, about one in five of kind 13, then a flash.
void MixFire1(Scene& s, const BurstPoint& o);
// 85 kind 13 stars each in its own colour, then a white flash.
void SpFire2(Scene& s, const BurstPoint& o);
// 85 stars of one type, a flash, then an equatorial ring of 20 faster kind 11 stars.
// choice 0 makes kind 11 the main kind, any other value kind 13.
void TypeFire(Scene& s, const BurstPoint& o, int choice);
// 85 long-lived kind 16 stars in one colour, then a flash; choice changes nothing.
void TypeFire2(Scene& s, const BurstPoint& o, int choice);
// An outer sphere of 85 kind 11 stars, a slower inner one of 62 of one type, a white flash.
void DoubleFire1(Scene& s, const BurstPoint& o);
// 21 kind 15 sparks in one colour, then a medium flash (a kind 12 star's second burst).
void SmallFire(Scene& s, const BurstPoint& o);

}  // namespace lv
