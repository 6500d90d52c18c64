// The end of the program, which Main's exit path and a click on the saver window call.
// os/exit_process.h ends the process; the windowless one throws, so a tool or a test can
// still clean up.
#pragma once

namespace lv {

// Ends the program at once with the given exit status; nothing after the call runs.
class ProgramEnd {
 public:
  virtual ~ProgramEnd() = default;
  [[noreturn]] virtual void End(int status) = 0;
};

}  // namespace lv
