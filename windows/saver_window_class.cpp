/*
 * Ties each saver window to a C++ handler. MakeSaverWindow passes the handler's address as the
 * creation parameter, and Receive stores it in the window's user data and forwards messages to it.
 */
#include "windows/saver_window_class.h"

namespace lv {
namespace {

LRESULT CALLBACK Receive(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // WM_NCCREATE brings the creation parameter. Messages that come earlier, such as
  // WM_GETMINMAXINFO, find no handler and get the default treatment. A handler must let
  // WM_NCCREATE through to DefWindowProcW, or the window is not created.
  if (message == WM_NCCREATE) {
    SetWindowLongPtrW(
        window, GWLP_USERDATA,
        reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
  }
  auto* handler = reinterpret_cast<WindowHandler*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!handler) return DefWindowProcW(window, message, wParam, lParam);
  return handler->Handle(window, message, wParam, lParam);
}

void RegisterOnce() {
  // A local static runs its initialiser once, so later windows reuse the class.
  static const bool kRegistered = [] {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    // Gives each window a device context of its own, which keeps its settings between uses.
    windowClass.style = CS_OWNDC;
    windowClass.lpfnWndProc = &Receive;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hIcon = LoadIconW(windowClass.hInstance, MAKEINTRESOURCEW(1));
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    windowClass.lpszClassName = kSaverWindowClass;
    return RegisterClassExW(&windowClass) != 0;
  }();
  (void)kRegistered;
}

}  // namespace

HWND MakeSaverWindow(DWORD extendedStyle, DWORD style, RECT place, HWND parent,
                     WindowHandler& handler) {
  RegisterOnce();
  return CreateWindowExW(extendedStyle, kSaverWindowClass, L"Lumivane Plus", style, place.left,
                         place.top, place.right - place.left, place.bottom - place.top, parent,
                         nullptr, GetModuleHandleW(nullptr), &handler);
}

PixelSize ClientPixels(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  return {client.right - client.left, client.bottom - client.top};
}

}  // namespace lv
