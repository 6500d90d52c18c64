/*
 * Each handler frees the slot at the given index and places nothing.
 */
#include "bursts/bursts.h"

namespace lv {

void Bom1(Scene& s, int index) { s.pool.Free(index); }
void Bom2(Scene& s, int index) { s.pool.Free(index); }
void Bom3(Scene& s, int index) { s.pool.Free(index); }

}  // namespace lv
