// A GUI program has no console of its own: its lines (--help, a bad flag, a setting that does
// not read) go to the console of the program that started it, when there is one, or to the
// standard handles it was given (a pipe, a file; Wine's terminal).
#pragma once

namespace lv {

void AttachToCallersConsole();

}  // namespace lv
