// The program end of the shows that run on a window: the process ends at once with the
// status, the standard streams flushed, no destructors run and no Qt teardown.
#pragma once

#include "interfaces/program_end.h"

namespace lv {

class ExitProcess final : public ProgramEnd {
 public:
  [[noreturn]] void End(int status) override;
};

}  // namespace lv
