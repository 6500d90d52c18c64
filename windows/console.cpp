/*
 * Reopens stdout and stderr on the parent process's console, unless a standard error handle was
 * given or attaching fails.
 */
#include "windows/console.h"

#include <cstdio>

#include "windows/win32.h"

namespace lv {

void AttachToCallersConsole() {
  const bool given = GetStdHandle(STD_ERROR_HANDLE) != nullptr;
  if (given || !AttachConsole(ATTACH_PARENT_PROCESS)) return;
  std::FILE* ignored = nullptr;
  freopen_s(&ignored, "CONOUT$", "w", stdout);
  freopen_s(&ignored, "CONOUT$", "w", stderr);
}

}  // namespace lv
