#include "gl/software_rasterizer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#ifdef __linux__
#include <sched.h>
#endif

namespace lv {

namespace {

// The screen one llvmpipe thread keeps up with at the saver's default tick (30 ms): on a 2.4 GHz
// core one thread draws a 1920 x 1080 show at the full 33 frames a second, while 3840 x 2160
// needs four; every further thread costs CPU time of its own at every frame.
constexpr long long kPixelsPerThread = 1920LL * 1080;

bool Set(const char* name) {
  const char* value = std::getenv(name);
  return value && *value && std::strcmp(value, "0") != 0 && std::strcmp(value, "false") != 0;
}

// The CPUs this process may run on: a process pinned to two cores (taskset, a container's
// cpuset) gains nothing from a thread for each of the machine's.
int UsableCores() {
#ifdef __linux__
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) return CPU_COUNT(&allowed);
#endif
  return static_cast<int>(std::thread::hardware_concurrency());
}

// Sets an environment variable unless it is set already.
void SetUnlessSet(const char* name, const std::string& value) {
#ifdef _WIN32
  if (std::getenv(name) == nullptr) _putenv_s(name, value.c_str());
#else
  setenv(name, value.c_str(), 0);
#endif
}

}  // namespace

int SoftwareRasterizerThreads(long long pixels, int cores) {
  const long long wanted = (pixels + kPixelsPerThread - 1) / kPixelsPerThread;
  return static_cast<int>(std::clamp<long long>(wanted, 1, std::max(cores, 1)));
}

bool SoftwareRenderingAsked() {
  const char* driver = std::getenv("GALLIUM_DRIVER");
  return Set("LIBGL_ALWAYS_SOFTWARE") || (driver && std::strcmp(driver, "llvmpipe") == 0);
}

bool OtherGalliumDriverAsked() {
  const char* driver = std::getenv("GALLIUM_DRIVER");
  return driver && *driver && std::strcmp(driver, "llvmpipe") != 0;
}

void SetSoftwareRasterizerThreads(long long pixels) {
  if (pixels <= 0) return;
  SetUnlessSet("LP_NUM_THREADS", std::to_string(SoftwareRasterizerThreads(pixels, UsableCores())));
}

}  // namespace lv
