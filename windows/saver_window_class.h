// The window class of the saver's windows (the full-screen surfaces, the preview's child, the
// --window window): black until drawn on, the program's icon, every message handed to the
// handler the window was made for.
#pragma once

#include "gl/gl_context.h"
#include "windows/win32.h"

namespace lv {

inline constexpr wchar_t kSaverWindowClass[] = L"LumivaneSaver";

class WindowHandler {
 public:
  virtual ~WindowHandler() = default;
  virtual LRESULT Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam) = 0;
};

// A window of the class (registered on first use) with its handler, which must outlive it;
// null when Windows refuses it.
HWND MakeSaverWindow(DWORD extendedStyle, DWORD style, RECT place, HWND parent,
                     WindowHandler& handler);

// The size of a window's client area in pixels: what a surface on it draws.
PixelSize ClientPixels(HWND window);

}  // namespace lv
