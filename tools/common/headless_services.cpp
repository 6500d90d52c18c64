/*
 * Carries the exit status to the caller in a thrown ProgramEnded.
 */
#include "tools/common/headless_services.h"

namespace lv::tools {

void HeadlessEnd::End(int status) { throw ProgramEnded{status}; }

}  // namespace lv::tools
