/*
 * Ends the process in two ways: an ordinary end that flushes first, and a SIGTERM handler limited
 * to async-signal-safe calls.
 */
#include "os/exit_process.h"

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace lv {

void ExitProcess::End(int status) {
  std::cout.flush();
  std::cerr.flush();
  // Null means every open C output stream.
  std::fflush(nullptr);
  std::_Exit(status);
}

void EndQuietlyOnSigterm() {
  struct sigaction ending {};
  ending.sa_handler = [](int) { ::_exit(0); };  // async-signal-safe, unlike exit()
  sigemptyset(&ending.sa_mask);
  ::sigaction(SIGTERM, &ending, nullptr);
}

}  // namespace lv
