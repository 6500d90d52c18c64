/*
 * Sets up OpenGL on a window in fixed steps: device context, pixel format, context, then a version
 * check through the newly current context. Each failing step throws GraphicsError. WhyNoOpenGl
 * runs the same steps on a throwaway window and turns the exception into a sentence for the user.
 */
#include "windows/wgl_context.h"

#include <cstdio>
#include <string>

#include "base/errors.h"

namespace lv {
namespace {

constexpr unsigned kGlVersion = 0x1F02;  // GL_VERSION, for glGetString

// "4.5 (Compatibility Profile) Mesa 22.3.6" -> 4, 5.
bool AtLeastOpenGl2(const char* version) {
  // Both numbers must parse: "1.4" gives major 1 and is refused, as is a null or unreadable
  // version.
  int major = 0, minor = 0;
  return version && std::sscanf(version, "%d.%d", &major, &minor) == 2 && major >= 2;
}

}  // namespace

WglContext::WglContext(HWND window)
    : window_(window), dc_(GetDC(window)), opengl32_(LoadLibraryW(L"opengl32.dll")) {
  PIXELFORMATDESCRIPTOR wanted{};
  wanted.nSize = sizeof wanted;
  wanted.nVersion = 1;
  wanted.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
  wanted.iPixelType = PFD_TYPE_RGBA;
  wanted.cColorBits = 32;
  wanted.cAlphaBits = 8;
  wanted.iLayerType = PFD_MAIN_PLANE;
  // Format 0 means none was found, and also stands for a missing device context.
  const int format = dc_ ? ChoosePixelFormat(dc_, &wanted) : 0;
  if (!format || !SetPixelFormat(dc_, format, &wanted))
    throw GraphicsError("no OpenGL pixel format for the window");
  context_ = wglCreateContext(dc_);
  if (!context_ || !wglMakeCurrent(dc_, context_)) throw GraphicsError("no OpenGL context");
  using GetString = const char*(WINAPI*)(unsigned);
  // Must follow wglMakeCurrent, since glGetString answers only with a current context.
  const auto getString = reinterpret_cast<GetString>(ProcAddress("glGetString"));
  const char* version = getString ? getString(kGlVersion) : nullptr;
  if (!AtLeastOpenGl2(version))
    throw GraphicsError(std::string("OpenGL 2.0 is missing (the driver offers ") +
                        (version ? version : "no version") + ")");
}

// Undone in reverse: the context is released and deleted before its device context and the library
// go.
WglContext::~WglContext() {
  if (context_) {
    wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(context_);
  }
  if (dc_) ReleaseDC(window_, dc_);
  if (opengl32_) FreeLibrary(opengl32_);
}

void WglContext::MakeCurrent() {
  // Skips the switch when the context is already current, because wglMakeCurrent flushes the old
  // context even then.
  if (wglGetCurrentContext() != context_) wglMakeCurrent(dc_, context_);
}

GlProc WglContext::ProcAddress(const char* name) {
  // wglGetProcAddress answers for what OpenGL 1.1 lacks; some drivers answer 1, 2, 3 or -1
  // for "none".
  const auto proc = reinterpret_cast<INT_PTR>(wglGetProcAddress(name));
  if (proc != 0 && proc != 1 && proc != 2 && proc != 3 && proc != -1)
    return reinterpret_cast<GlProc>(proc);
  if (!opengl32_) return nullptr;
  return reinterpret_cast<GlProc>(reinterpret_cast<void*>(GetProcAddress(opengl32_, name)));
}

PixelSize WglContext::WindowPixels() const {
  RECT client{};
  GetClientRect(window_, &client);
  return {client.right - client.left, client.bottom - client.top};
}

bool WglContext::Shows() const { return IsWindowVisible(window_) && !IsIconic(window_); }

// The leading :: picks the Win32 function; without it the method would call itself.
void WglContext::SwapBuffers() { ::SwapBuffers(dc_); }

std::string WhyNoOpenGl() {
  HWND probe = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 8, 8, nullptr, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
  std::string why;
  try {
    // The context lives only inside the try block, so it is gone before its window is destroyed.
    WglContext context(probe);
  } catch (const GraphicsError&) {
    why =
        "This computer offers no OpenGL 2.0 (only an older graphics driver), so the show "
        "stays black; install the graphics card's own driver to see it.";
  }
  DestroyWindow(probe);
  return why;
}

}  // namespace lv
