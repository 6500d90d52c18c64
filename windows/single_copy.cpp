/*
 * Detects another running copy by creating a named mutex and checking whether it already existed.
 */
#include "windows/single_copy.h"

namespace lv {

// mutex_ must stay declared before anotherCopyRuns_, as GetLastError has to follow CreateMutexW
// directly.
SingleCopy::SingleCopy()
    : mutex_(CreateMutexW(nullptr, TRUE, L"Local\\Lumivane2.SingleCopy")),
      anotherCopyRuns_(GetLastError() == ERROR_ALREADY_EXISTS) {}

SingleCopy::~SingleCopy() {
  if (mutex_) CloseHandle(mutex_);
}

}  // namespace lv
