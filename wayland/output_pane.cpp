/*
 * Builds the chain from surface to context, device and renderer, then keeps it in step with the
 * compositor. The constructor needs the first configure before anything else, since it fixes the
 * size the context and device are made at. Follow later carries a new size or scale through the
 * same chain.
 */
#include "wayland/output_pane.h"

#include "base/errors.h"
#include "render/screen_size.h"
#include "wayland/freetype_glyphs.h"

namespace lv {

OutputPane::OutputPane(WaylandConnection& connection, EglDisplay& egl, const WaylandOutput& output,
                       SurfaceRole role, const ArgbImage& title, Scene& scene,
                       RenderOptions options, std::optional<ScenePart> part)
    : surface_(connection, output.Proxy(), role), scene_(scene), part_(part) {
  surface_.AwaitFirstConfigure(connection);
  scale_ = part_ ? part_->scale : output.Scale();
  const PixelSize size = surface_.TakeConfigureAt(output, scale_);
  if (!part_) SetScreenSize(scene_, size.width, size.height);
  auto context = std::make_unique<EglContext>(egl, surface_, size);
  // Ownership moves into the device on the next line; this pointer stays for Follow to resize the
  // context.
  context_ = context.get();
  device_ = GlDevice::Create(std::move(context), SaverGlyphs(), size.width, size.height);
  device_->LoadImage(Surface::kTitleTexture, title);
  GraphicsDevice* drawOn = device_.get();
  if (part_) {
    partDevice_ =
        std::make_unique<ViewportDevice>(*device_, part_->x, part_->y, size.width, size.height);
    drawOn = partDevice_.get();
  }
  renderer_ = std::make_unique<Renderer>(scene_, *drawOn, OverlayScale(scale_), options);
}

bool OutputPane::Follow(const WaylandOutput& output) {
  const int scale = part_ ? part_->scale : output.Scale();
  const PixelSize now{device_->Width(), device_->Height()};
  // scale_ still holds the old scale here: going from 1 to 2 without a configure, 1920x1080
  // becomes 3840x2160.
  const std::optional<PixelSize> size = surface_.FollowTo(output, scale, now, scale_);
  if (!size) return false;
  scale_ = scale;
  renderer_->SetOverlayScale(OverlayScale(scale_));
  // A configure may repeat the size; the overlay scale is set by then, and the buffers stay.
  if (*size == now) return false;
  if (!part_) SetScreenSize(scene_, size->width, size->height);
  context_->Resize(*size);
  device_->Resize(size->width, size->height);
  return true;
}

}  // namespace lv
