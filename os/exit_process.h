// The program end of the shows that run on a window: the process ends at once with the
// status, the standard streams flushed, no destructors run and no Qt teardown. Also the end
// every show has on SIGTERM, the way hosts and idle daemons (--quit) stop it.
#pragma once

#include "interfaces/program_end.h"

namespace lv {

class ExitProcess final : public ProgramEnd {
 public:
  [[noreturn]] void End(int status) override;
};

// From now on SIGTERM ends the process at once with status 0, as the show's own end does, and
// writes nothing: no stream is flushed (half a line of the interrupted code would be), no
// destructor runs. The compositor or X server takes back the surfaces, the cursor and the
// single-copy lock with the process.
void EndQuietlyOnSigterm();

}  // namespace lv
