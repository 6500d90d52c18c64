// The shortest text that reads back as the same float, as std::to_chars(float) writes it: the
// fewest significant digits that round-trip, in plain or exponent notation, whichever is
// shorter (plain on a tie), "-0", "inf", "nan". For messages that must name a value exactly
// (1 and 0.99999994 must not both read "1.000000"). Written on the C library's printf and
// strtof, because not every standard library we build with has the floating-point to_chars;
// independent of the C locale's decimal point.
#pragma once

#include <string>

namespace lv {

std::string ShortestText(float value);

}  // namespace lv
