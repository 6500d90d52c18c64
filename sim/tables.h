// The fixed tables Main fills once at set-up: sprite size by kind, the seven-colour palette
// with the index of its last row, and the whole-degree sine and cosine tables.
#pragma once

#include "sim/scene.h"

namespace lv {

void FillKindSize(Scene& s);
void FillPalette(Scene& s);  // also sets paletteLast
void FillSineTables(Scene& s);

}  // namespace lv
