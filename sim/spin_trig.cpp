/*
 * Computes sine and cosine pairs; entry n must hold angle n, since SpinOf indexes by the angle.
 */
#include "sim/spin_trig.h"

#include <cmath>

namespace lv {

SpinSinCos SinCos(double angle) { return {std::sin(angle), std::cos(angle)}; }

const SpinSinCos kSpinSinCos[kWholeRadians] = {SinCos(0), SinCos(1), SinCos(2), SinCos(3),
                                               SinCos(4), SinCos(5), SinCos(6)};

}  // namespace lv
