/*
 * Implements the clock, wall clock, cursor and program end by thin calls to Win32. Now and At
 * share one conversion, so both give local time by the same rules.
 */
#include "windows/win_services.h"

#include <cstdio>

#include "windows/win32.h"
// After windows.h, which it needs.
#include <timeapi.h>

namespace lv {

WinClock::WinClock() { timeBeginPeriod(1); }
WinClock::~WinClock() { timeEndPeriod(1); }

std::uint32_t WinClock::TickCount() { return GetTickCount(); }

// A negative wait becomes 0; cast directly, -1 would turn into INFINITE and never wake.
void WinClock::Sleep(int ms) { ::Sleep(static_cast<DWORD>(ms < 0 ? 0 : ms)); }

namespace {

// FILETIME counts 100 ns from 1601-01-01 UTC.
constexpr long long kUnixEpochIn100Ns = 116444736000000000LL;

}  // namespace

LocalTime WinWallClock::Now() {
  FILETIME now{};
  GetSystemTimeAsFileTime(&now);
  const long long ticks = static_cast<long long>(
      (static_cast<unsigned long long>(now.dwHighDateTime) << 32) | now.dwLowDateTime);
  // 10,000 ticks make a millisecond, so 25,000 ticks past the Unix epoch give 2.
  return At((ticks - kUnixEpochIn100Ns) / 10000);
}

LocalTime WinWallClock::At(long long instantMs) const {
  const auto ticks = static_cast<unsigned long long>(instantMs * 10000 + kUnixEpochIn100Ns);
  const FILETIME instant{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
  SYSTEMTIME utc{}, t{};
  FileTimeToSystemTime(&instant, &utc);
  // The null time zone means the one currently set in Windows.
  SystemTimeToTzSpecificLocalTime(nullptr, &utc, &t);
  return {t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond, t.wMilliseconds, instantMs};
}

int WinCursor::ShowCursor(bool show) { return ::ShowCursor(show ? TRUE : FALSE); }

void WinProgramEnd::End(int status) {
  // ExitProcess is called directly and not through exit(), so buffered output is flushed first.
  std::fflush(stdout);
  std::fflush(stderr);
  ExitProcess(static_cast<UINT>(status));
}

}  // namespace lv
