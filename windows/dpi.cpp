/*
 * Looks up the per-monitor DPI functions at run time, once each through function-local statics,
 * and turns to older calls when one is missing or fails. MonitorDpi falls back to WindowDpi
 * without a window, which ends at the screen's DPI or 96.
 */
#include "windows/dpi.h"

namespace lv {
namespace {

template <typename Function>
Function FromUser32(const char* name) {
  // Loaded at run time: older Windows versions lack them, and the program still starts there.
  return reinterpret_cast<Function>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), name)));
}

}  // namespace

UINT WindowDpi(HWND window) {
  using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
  static const auto kGetDpiForWindow = FromUser32<GetDpiForWindowFunction>("GetDpiForWindow");
  if (kGetDpiForWindow) {
    // GetDpiForWindow gives 0 for an invalid window, so MonitorDpi's null handle goes on to the
    // screen's DPI.
    if (const UINT dpi = kGetDpiForWindow(window)) return dpi;
  }
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);
  return dpi > 0 ? static_cast<UINT>(dpi) : 96;
}

UINT MonitorDpi(HMONITOR monitor) {
  using GetDpiForMonitorFunction = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
  // Kept loaded, because the function pointer below stays in use for the rest of the run.
  static const HMODULE kShcore = LoadLibraryW(L"shcore.dll");
  static const auto kGetDpiForMonitor =
      kShcore ? reinterpret_cast<GetDpiForMonitorFunction>(
                    reinterpret_cast<void*>(GetProcAddress(kShcore, "GetDpiForMonitor")))
              : nullptr;
  UINT x = 0, y = 0;
  constexpr int kEffectiveDpi = 0;  // MDT_EFFECTIVE_DPI
  if (kGetDpiForMonitor && kGetDpiForMonitor(monitor, kEffectiveDpi, &x, &y) == S_OK && x > 0)
    return x;
  return WindowDpi(nullptr);
}

void AdjustWindowRectForDpi(RECT* rect, DWORD style, DWORD extendedStyle, UINT dpi) {
  using AdjustFunction = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
  static const auto kAdjust = FromUser32<AdjustFunction>("AdjustWindowRectExForDpi");
  if (kAdjust && kAdjust(rect, style, FALSE, extendedStyle, dpi)) return;
  // Has no DPI parameter, so the frame is then sized without regard to dpi.
  AdjustWindowRectEx(rect, style, FALSE, extendedStyle);
}

}  // namespace lv
