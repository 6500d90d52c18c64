/*
 * Flushes the C++ streams before the C ones, because _Exit need flush neither.
 */
#include "os/exit_process.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace lv {

void ExitProcess::End(int status) {
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  std::_Exit(status);
}

}  // namespace lv
