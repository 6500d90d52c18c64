/*
 * Runs Xvfb as a child process and holds back its caller until the server has announced its
 * display, has exited or the wait runs out.
 */
#include "support/x_server.h"

#include <signal.h>

#include <chrono>

namespace lv::test {

XServer::XServer(const Argv& screens) {
  // -displayfd 1: the server takes the first free display and writes its number on stdout.
  Argv argv{"setpriv",    "--pdeathsig", "TERM",     "--",        "Xvfb",
            "-displayfd", "1",           "-noreset", "-nolisten", "tcp"};
  argv.insert(argv.end(), screens.begin(), screens.end());
  server_ = std::make_unique<Program>(argv);
  if (server_->Pid() <= 0) return;
  // The newline shows that the number is complete: without it, "9" could be the start of "99".
  WaitUntil([&] { return server_->Out().find('\n') != std::string::npos || !server_->Running(); },
            std::chrono::seconds(20));
  const std::string out = server_->Out();
  if (out.find('\n') != std::string::npos) display_ = ":" + out.substr(0, out.find('\n'));
}

XServer::~XServer() {
  if (server_->Signal(SIGTERM)) server_->WaitExit(std::chrono::seconds(5));
}

}  // namespace lv::test
