// An X server of a test's own: Xvfb on the first free display (the server picks the number and
// says it), never resetting when its last client leaves. It ends with this object, asked with
// SIGTERM so that it removes its lock file and socket (killed, it would leave them behind),
// and killed by its pid only when it does not end; a test that is killed takes it along (the
// server is asked to end when its parent does).
#pragma once

#include <memory>
#include <string>

#include "support/program.h"

namespace lv::test {

class XServer {
 public:
  // `screens`: Xvfb's arguments for its screens, and any more ("-screen", "0", "640x480x24").
  explicit XServer(const Argv& screens);
  ~XServer();
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  // ":N", or empty when the server did not start; Err() then says why.
  const std::string& DisplayName() const { return display_; }
  std::string Err() const { return server_->Err(); }
  pid_t Pid() const { return server_->Pid(); }

 private:
  std::unique_ptr<Program> server_;
  std::string display_;
};

}  // namespace lv::test
