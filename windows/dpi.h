// The DPI of a window and the frame around a client area at a DPI, through the functions of
// Windows 10 (1607 and later) where they exist, else the system's single DPI: the program is
// PerMonitorV2-aware by its manifest, and draws every pixel itself at the monitor's own DPI.
#pragma once

#include "windows/win32.h"

namespace lv {

UINT WindowDpi(HWND window);
// The monitor's effective DPI (what its scale setting makes of 96).
UINT MonitorDpi(HMONITOR monitor);
void AdjustWindowRectForDpi(RECT* rect, DWORD style, DWORD extendedStyle, UINT dpi);

}  // namespace lv
