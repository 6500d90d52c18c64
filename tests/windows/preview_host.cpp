// The settings page's side of a preview, as a small Windows program: a window whose client
// area is the preview box, lumivane.scr started with "/p <HWND>" on it. Checks that the saver's
// child window covers the box and follows its size, that the saver ends when the box goes, and
// that "/p" with a handle that names no window ends at once. Prints what it saw; status 0 when
// all of it held.
//   preview_host.exe PATH\TO\lumivane.scr
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

constexpr wchar_t kSaverClass[] = L"LumivaneSaver";

int Fail(const char* what) {
  std::printf("FAIL: %s\n", what);
  return 1;
}

void Pump() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

// Pumps the host's messages until the condition holds or the seconds are over.
template <typename Condition>
bool PumpUntil(Condition condition, int seconds) {
  const DWORD end = GetTickCount() + static_cast<DWORD>(seconds) * 1000;
  while (GetTickCount() < end) {
    Pump();
    if (condition()) return true;
    Sleep(20);
  }
  return condition();
}

HANDLE Start(const std::wstring& scr, const std::wstring& arguments) {
  std::wstring line = L"\"" + scr + L"\" " + arguments;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process))
    return nullptr;
  CloseHandle(process.hThread);
  return process.hProcess;
}

bool Ended(HANDLE process, DWORD* status) {
  return WaitForSingleObject(process, 0) == WAIT_OBJECT_0 && GetExitCodeProcess(process, status);
}

bool Covers(HWND child, HWND host) {
  RECT box{}, shown{};
  GetClientRect(host, &box);
  GetClientRect(child, &shown);
  POINT corner{0, 0};
  MapWindowPoints(child, host, &corner, 1);
  return corner.x == 0 && corner.y == 0 && EqualRect(&box, &shown) == TRUE;
}

void SetClientSize(HWND window, int width, int height) {
  RECT frame{0, 0, width, height};
  AdjustWindowRect(&frame, WS_OVERLAPPEDWINDOW, FALSE);
  SetWindowPos(window, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
               SWP_NOMOVE | SWP_NOZORDER);
}

}  // namespace

// The wide entry point, so that the path of the saver arrives whole.
int wmain(int argc, wchar_t** argv) {  // NOLINT(readability-identifier-naming): Windows' name
  if (argc != 2) return Fail("usage: preview_host.exe lumivane.scr");
  const std::wstring scr = argv[1];

  DWORD status = 0;
  HANDLE nowhere = Start(scr, L"/p 999999");
  if (!nowhere) return Fail("cannot start the saver");
  if (WaitForSingleObject(nowhere, 10000) != WAIT_OBJECT_0 || !Ended(nowhere, &status) ||
      status != 0)
    return Fail("/p with a handle that names no window did not end at once with status 0");
  std::printf("/p 999999: ended at once, status 0\n");

  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = DefWindowProcW;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
  windowClass.lpszClassName = L"PreviewHost";
  RegisterClassW(&windowClass);
  HWND host = CreateWindowW(L"PreviewHost", L"Preview host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20,
                            20, 100, 100, nullptr, nullptr, windowClass.hInstance, nullptr);
  SetClientSize(host, 320, 240);
  Pump();

  HANDLE saver = Start(scr, L"/p " + std::to_wstring(reinterpret_cast<UINT_PTR>(host)));
  if (!saver) return Fail("cannot start the saver");
  HWND child = nullptr;
  if (!PumpUntil([&] { return (child = FindWindowExW(host, nullptr, kSaverClass, nullptr)); }, 30))
    return Fail("no child window of the saver in the box within 30 s");
  if (!PumpUntil([&] { return IsWindowVisible(child) && Covers(child, host); }, 10))
    return Fail("the child does not cover the box");
  std::printf("child: visible, covers the 320 x 240 box\n");

  SetClientSize(host, 400, 300);
  if (!PumpUntil([&] { return Covers(child, host); }, 10))
    return Fail("the child does not follow the box to 400 x 300");
  std::printf("child: follows the box to 400 x 300\n");
  PumpUntil([] { return false; }, 2);  // frames drawn meanwhile
  if (Ended(saver, &status)) return Fail("the saver ended while its box was there");

  DestroyWindow(host);
  if (WaitForSingleObject(saver, 20000) != WAIT_OBJECT_0 || !Ended(saver, &status))
    return Fail("the saver did not end within 20 s of its box");
  if (status != 0) return Fail("the saver ended with a status other than 0");
  std::printf("saver: ended with its box, status 0\n");
  return 0;
}
