#include "windows/win_services.h"

#include <cstdio>

#include "windows/win32.h"
// After windows.h, which it needs.
#include <timeapi.h>

namespace lv {

WinClock::WinClock() { timeBeginPeriod(1); }
WinClock::~WinClock() { timeEndPeriod(1); }

std::uint32_t WinClock::TickCount() { return GetTickCount(); }

void WinClock::Sleep(int ms) { ::Sleep(static_cast<DWORD>(ms < 0 ? 0 : ms)); }

LocalTime WinWallClock::Now() {
  SYSTEMTIME t{};
  GetLocalTime(&t);
  return {t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond, t.wMilliseconds};
}

int WinCursor::ShowCursor(bool show) { return ::ShowCursor(show ? TRUE : FALSE); }

void WinProgramEnd::End(int status) {
  std::fflush(stdout);
  std::fflush(stderr);
  ExitProcess(static_cast<UINT>(status));
}

}  // namespace lv
