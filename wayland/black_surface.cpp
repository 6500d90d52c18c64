/*
 * Covers one output with a black frame from shared memory and puts up a new one at each new
 * configure. Construction waits for the first configure and shows black; from then on Follow
 * drives the work. The output is kept as a global name and looked up again at each use, since a
 * withdrawn one is destroyed.
 */
#include "wayland/black_surface.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>

#include "base/errors.h"

namespace lv {

BlackSurface::BlackSurface(WaylandConnection& connection, const WaylandOutput& output,
                           SurfaceRole role, std::function<void()> endSaver)
    : connection_(connection),
      output_(output.GlobalName()),
      endSaver_(std::move(endSaver)),
      memory_(connection.SharedMemory()),
      surface_(connection, output.Proxy(), role) {
  if (!memory_) throw GraphicsError("the compositor offers no shared memory for a black output");
  surface_.AwaitFirstConfigure(connection);
  ShowBlack(surface_.TakeConfigureAt(output, 1));
}

BlackSurface::~BlackSurface() {
  if (buffer_) wl_buffer_destroy(buffer_);
}

bool BlackSurface::Follow() {
  if (surface_.CloseRequested()) endSaver_();
  const WaylandOutput* output = connection_.Output(output_);
  // With no configure waiting or the output withdrawn, the old buffer and pixels_ stay as they
  // are.
  if (!output || !surface_.HasConfigure()) return false;
  ShowBlack(surface_.TakeConfigureAt(*output, 1));
  return true;
}

bool BlackSurface::Gone() const { return surface_.Gone() || !connection_.Output(output_); }

void BlackSurface::Hide() {
  surface_.Unmap();
  // Requests only queue in the client; the flush sends the unmapping without waiting for the next
  // dispatch.
  wl_display_flush(connection_.WlDisplay());
}

// The buffer keeps the pool's memory: the file and the pool can go at once.
void BlackSurface::ShowBlack(PixelSize size) {
  // A shared memory buffer must have a positive width and height, so a 0 x 0 size gets a single
  // pixel.
  const int width = std::max(size.width, 1), height = std::max(size.height, 1);
  // Four bytes a pixel: 1920 x 1080 gives a stride of 7680 and a file of 8294400 bytes.
  const int stride = width * 4;
  const int file = memfd_create("lumivane-black", MFD_CLOEXEC);
  if (file < 0) throw GraphicsError("no memory for a black output's buffer");
  if (ftruncate(file, static_cast<off_t>(stride) * height) != 0) {
    close(file);
    throw GraphicsError("no memory for a black output's buffer");
  }
  wl_shm_pool* pool = wl_shm_create_pool(memory_, file, stride * height);
  close(file);
  wl_buffer* black =
      wl_shm_pool_create_buffer(pool, 0, width, height, stride, WL_SHM_FORMAT_XRGB8888);
  wl_shm_pool_destroy(pool);
  wl_surface_attach(surface_.WlSurface(), black, 0, 0);
  wl_surface_damage(surface_.WlSurface(), 0, 0, width, height);
  wl_surface_commit(surface_.WlSurface());
  // The old buffer only once the new one is the surface's.
  if (buffer_) wl_buffer_destroy(buffer_);
  buffer_ = black;
  pixels_ = size;
}

}  // namespace lv
