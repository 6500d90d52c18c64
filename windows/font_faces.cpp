/*
 * Asks GDI about one face name after another and returns the first it enumerates, else the first
 * name given; the list must not be empty.
 */
#include "windows/font_faces.h"

#include "windows/win32.h"

namespace lv {

std::wstring FirstFace(std::initializer_list<const wchar_t*> faces) {
  HDC screen = GetDC(nullptr);
  const wchar_t* found = nullptr;
  for (const wchar_t* face : faces) {
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    wcsncpy(wanted.lfFaceName, face, LF_FACESIZE - 1);
    bool has = false;
    EnumFontFamiliesExW(
        screen, &wanted,
        [](const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM seen) -> int {
          *reinterpret_cast<bool*>(seen) = true;
          // Zero ends the enumeration, as one match is enough.
          return 0;
        },
        reinterpret_cast<LPARAM>(&has), 0);
    if (has) {
      found = face;
      break;
    }
  }
  ReleaseDC(nullptr, screen);
  return found ? found : *faces.begin();
}

}  // namespace lv
