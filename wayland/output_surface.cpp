/*
 * Keeps an output's surface, its size in pixels and its context in agreement. The constructor
 * takes the first configure, MakeContext uses that size, and Follow passes later changes to the
 * virtual Resize, so a derived class can adjust its own buffers.
 */
#include "wayland/output_surface.h"

namespace lv {

OutputSurface::OutputSurface(WaylandConnection& connection, EglDisplay& egl,
                             const WaylandOutput& output, SurfaceRole role,
                             std::optional<int> drawScale, std::function<void()> endSaver)
    : connection_(connection),
      egl_(egl),
      surface_(connection, output.Proxy(), role),
      output_(output.GlobalName()),
      drawScale_(drawScale),
      endSaver_(std::move(endSaver)) {
  surface_.AwaitFirstConfigure(connection);
  scale_ = drawScale_.value_or(output.Scale());
  pixels_ = surface_.TakeConfigureAt(output, scale_);
}

std::unique_ptr<GlContext> OutputSurface::MakeContext() {
  auto context = std::make_unique<EglContext>(egl_, surface_, pixels_);
  // The caller owns the context; this pointer must not be used by Resize after the context is
  // destroyed.
  context_ = context.get();
  return context;
}

bool OutputSurface::Follow() {
  if (surface_.CloseRequested()) endSaver_();
  // Looked up by global name on each call, as the output may have gone since.
  const WaylandOutput* output = connection_.Output(output_);
  if (!output) return false;
  const int scale = drawScale_.value_or(output->Scale());
  const std::optional<PixelSize> size = surface_.FollowTo(*output, scale, pixels_, scale_);
  if (!size) return false;
  scale_ = scale;
  if (*size != pixels_) Resize(*size);
  // True also when only a configure came and the size stayed the same.
  return true;
}

void OutputSurface::Resize(PixelSize pixels) {
  pixels_ = pixels;
  if (context_) context_->Resize(pixels);
}

bool OutputSurface::Gone() const { return surface_.Gone() || !connection_.Output(output_); }

void OutputSurface::Hide() {
  surface_.Unmap();
  // Requests are buffered, so without the flush the unmapping could wait for a later one.
  wl_display_flush(connection_.WlDisplay());
}

}  // namespace lv
