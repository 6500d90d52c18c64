// A preload library for the CPU scripts of bench/: counts the frames a program hands to the
// display server and the bytes of picture it sends there, so that the saver and a peer are
// counted alike without a hook in either. An OpenGL program shows a frame with glXSwapBuffers
// (eglSwapBuffers, or its swap with damage, on Wayland) or with the copies of the parts that
// changed (glXCopySubBufferMESA, looked up through glXGetProcAddress: one frame's copies come
// back to back, so a copy after a pause begins a frame), an Xlib one with XPutImage (fireworkx
// puts one image a frame). The bytes are those of every image put on X (XPutImage,
// XShmPutImage, 4 a pixel); on Wayland they are not seen. The counts go into the file named by
// FRAMES_SHOWN_FILE as "frames puts bytes", rewritten in place after every call so that a
// reader can sample it at any moment and the count survives the program being killed.
//
// With FRAMES_SHOWN_STOP_AT=N the program stops itself (SIGSTOP) once its Nth frame is on the
// screen, so that a script can read the screen as that frame left it (bench/same-screens.sh).
//
//   LD_PRELOAD=libframes_shown.so FRAMES_SHOWN_FILE=/tmp/x/frames program ...
#include <dlfcn.h>
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

std::atomic<unsigned long> frames{0}, images{0}, bytes{0};

void Record() {
  static const int kFd = [] {
    const char* path = std::getenv("FRAMES_SHOWN_FILE");
    return path ? ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600) : -1;
  }();
  if (kFd < 0) return;
  char line[80];
  // Padded to a fixed width: a shorter line never leaves the tail of a longer one behind.
  const int n = std::snprintf(line, sizeof line, "%20lu %20lu %20lu\n", frames.load(),
                              images.load(), bytes.load());
  // A lost count shows as a short count in the report; there is nowhere to say more.
  if (n > 0 && ::pwrite(kFd, line, static_cast<size_t>(n), 0) < 0) return;
}

// Stops the program when the frame asked for is complete on the screen.
void StopIfShown(unsigned long shown) {
  static const unsigned long kStopAt = [] {
    const char* at = std::getenv("FRAMES_SHOWN_STOP_AT");
    return at ? std::strtoul(at, nullptr, 10) : 0;
  }();
  if (kStopAt != 0 && shown == kStopAt) std::raise(SIGSTOP);
}

void Shown() {
  ++frames;
  Record();
  StopIfShown(frames);
}

template <class Fn>
Fn Next(const char* name) {
  return reinterpret_cast<Fn>(::dlsym(RTLD_NEXT, name));
}

void Put(unsigned width, unsigned height) {
  bytes += 4UL * width * height;
  Record();
}

double Seconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The X types are passed through untouched, so plain pointers and XIDs stand in for them.
using CopySubBuffer = void (*)(void*, unsigned long, int, int, int, int);
CopySubBuffer nextCopy = nullptr;

// A pause of more than this between copies ends a frame; the frame before a copy that begins
// one is complete.
constexpr double kFrameGap = 0.003;

void CopySubBufferCounted(void* display, unsigned long drawable, int x, int y, int width,
                          int height) {
  static double lastCopy = -1;
  const double now = Seconds();
  if (lastCopy < 0 || now - lastCopy > kFrameGap) {
    if (lastCopy >= 0) StopIfShown(frames);
    ++frames;
    Record();
  }
  nextCopy(display, drawable, x, y, width, height);
  lastCopy = Seconds();
}

using ProcAddress = void (*(*)(const unsigned char*))();

void (*Wrapped(const unsigned char* name, ProcAddress next))() {
  void (*proc)() = next(name);
  if (proc && std::strcmp(reinterpret_cast<const char*>(name), "glXCopySubBufferMESA") == 0) {
    nextCopy = reinterpret_cast<CopySubBuffer>(proc);
    return reinterpret_cast<void (*)()>(&CopySubBufferCounted);
  }
  return proc;
}

}  // namespace

extern "C" void glXSwapBuffers(void* display, unsigned long drawable) {
  using Fn = void (*)(void*, unsigned long);
  static const Fn kNext = Next<Fn>("glXSwapBuffers");
  kNext(display, drawable);
  Shown();
}

extern "C" void (*glXGetProcAddressARB(const unsigned char* name))() {
  static const auto kNext = Next<ProcAddress>("glXGetProcAddressARB");
  return Wrapped(name, kNext);
}

extern "C" void (*glXGetProcAddress(const unsigned char* name))() {
  static const auto kNext = Next<ProcAddress>("glXGetProcAddress");
  return Wrapped(name, kNext);
}

// EGL's display and surface are pointers; its boolean an unsigned int.
extern "C" unsigned eglSwapBuffers(void* display, void* surface) {
  using Fn = unsigned (*)(void*, void*);
  static const Fn kNext = Next<Fn>("eglSwapBuffers");
  const unsigned result = kNext(display, surface);
  Shown();
  return result;
}

using SwapWithDamage = unsigned (*)(void*, void*, const int*, int);
SwapWithDamage nextDamageKhr = nullptr, nextDamageExt = nullptr;

unsigned SwapWithDamageKhr(void* display, void* surface, const int* rects, int n) {
  const unsigned result = nextDamageKhr(display, surface, rects, n);
  Shown();
  return result;
}

unsigned SwapWithDamageExt(void* display, void* surface, const int* rects, int n) {
  const unsigned result = nextDamageExt(display, surface, rects, n);
  Shown();
  return result;
}

extern "C" void (*eglGetProcAddress(const char* name))() {
  using Fn = void (*(*)(const char*))();
  static const Fn kNext = Next<Fn>("eglGetProcAddress");
  void (*proc)() = kNext(name);
  if (!proc) return proc;
  if (std::strcmp(name, "eglSwapBuffersWithDamageKHR") == 0) {
    nextDamageKhr = reinterpret_cast<SwapWithDamage>(proc);
    return reinterpret_cast<void (*)()>(&SwapWithDamageKhr);
  }
  if (std::strcmp(name, "eglSwapBuffersWithDamageEXT") == 0) {
    nextDamageExt = reinterpret_cast<SwapWithDamage>(proc);
    return reinterpret_cast<void (*)()>(&SwapWithDamageExt);
  }
  return proc;
}

extern "C" int XPutImage(void* display, unsigned long drawable, void* gc, void* image, int srcX,
                         int srcY, int dstX, int dstY, unsigned width, unsigned height) {
  using Fn = int (*)(void*, unsigned long, void*, void*, int, int, int, int, unsigned, unsigned);
  static const Fn kNext = Next<Fn>("XPutImage");
  const int result = kNext(display, drawable, gc, image, srcX, srcY, dstX, dstY, width, height);
  ++images;
  Put(width, height);
  return result;
}

extern "C" int XShmPutImage(void* display, unsigned long drawable, void* gc, void* image, int srcX,
                            int srcY, int dstX, int dstY, unsigned width, unsigned height,
                            int sendEvent) {
  using Fn =
      int (*)(void*, unsigned long, void*, void*, int, int, int, int, unsigned, unsigned, int);
  static const Fn kNext = Next<Fn>("XShmPutImage");
  const int result =
      kNext(display, drawable, gc, image, srcX, srcY, dstX, dstY, width, height, sendEvent);
  Put(width, height);
  return result;
}
