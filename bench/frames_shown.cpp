// A preload library for bench/saver-cpu.sh and bench/wayland-cpu.sh: counts the frames a
// program hands to the display server, so that the saver and a peer are counted alike without a
// hook in either. An OpenGL program shows a frame with glXSwapBuffers (eglSwapBuffers on
// Wayland), an Xlib one with XPutImage (fireworkx puts one image a frame); both counts go into
// the file named by FRAMES_SHOWN_FILE as "swaps puts", rewritten
// in place after every call so that a reader can sample it at any moment and the count
// survives the program being killed.
//
// With FRAMES_SHOWN_STOP_AT=N the program stops itself (SIGSTOP) once it has shown its Nth
// frame, so that a script can read the screen as that frame left it (bench/same-screens.sh).
//
//   LD_PRELOAD=libframes_shown.so FRAMES_SHOWN_FILE=/tmp/x/frames program ...
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace {

std::atomic<unsigned long> swaps{0}, images{0};

void Record() {
  static const int kFd = [] {
    const char* path = std::getenv("FRAMES_SHOWN_FILE");
    return path ? ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600) : -1;
  }();
  if (kFd < 0) return;
  char line[64];
  // Padded to a fixed width: a shorter line never leaves the tail of a longer one behind.
  const int n = std::snprintf(line, sizeof line, "%20lu %20lu\n", swaps.load(), images.load());
  // A lost count shows as a short count in the report; there is nowhere to say more.
  if (n > 0 && ::pwrite(kFd, line, static_cast<size_t>(n), 0) < 0) return;
}

void StopAtTheFrameAsked(unsigned long shown) {
  static const unsigned long kStopAt = [] {
    const char* at = std::getenv("FRAMES_SHOWN_STOP_AT");
    return at ? std::strtoul(at, nullptr, 10) : 0;
  }();
  if (kStopAt != 0 && shown == kStopAt) std::raise(SIGSTOP);
}

template <class Fn>
Fn Next(const char* name) {
  return reinterpret_cast<Fn>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

// The X types are passed through untouched, so plain pointers and XIDs stand in for them.
extern "C" void glXSwapBuffers(void* display, unsigned long drawable) {
  using Fn = void (*)(void*, unsigned long);
  static const Fn kNext = Next<Fn>("glXSwapBuffers");
  kNext(display, drawable);
  ++swaps;
  Record();
  StopAtTheFrameAsked(swaps);
}

// EGL's display and surface are pointers; its boolean an unsigned int.
extern "C" unsigned eglSwapBuffers(void* display, void* surface) {
  using Fn = unsigned (*)(void*, void*);
  static const Fn kNext = Next<Fn>("eglSwapBuffers");
  const unsigned result = kNext(display, surface);
  ++swaps;
  Record();
  StopAtTheFrameAsked(swaps);
  return result;
}

extern "C" int XPutImage(void* display, unsigned long drawable, void* gc, void* image, int srcX,
                         int srcY, int dstX, int dstY, unsigned width, unsigned height) {
  using Fn = int (*)(void*, unsigned long, void*, void*, int, int, int, int, unsigned, unsigned);
  static const Fn kNext = Next<Fn>("XPutImage");
  const int result = kNext(display, drawable, gc, image, srcX, srcY, dstX, dstY, width, height);
  ++images;
  Record();
  return result;
}
