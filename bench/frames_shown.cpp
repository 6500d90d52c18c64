// A preload library for bench/saver-cpu.sh: counts the frames a program hands to the X server,
// so that the saver and a peer are counted alike without a hook in either. An OpenGL program
// shows a frame with glXSwapBuffers, an Xlib one with XPutImage (fireworkx puts one image a
// frame); both counts go into the file named by FRAMES_SHOWN_FILE as "swaps puts", rewritten
// in place after every call so that a reader can sample it at any moment and the count
// survives the program being killed.
//
//   LD_PRELOAD=libframes_shown.so FRAMES_SHOWN_FILE=/tmp/x/frames program ...
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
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
