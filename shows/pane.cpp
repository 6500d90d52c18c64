/*
 * Builds the chain that draws a scene on one monitor, from surface to device to renderer, each
 * needing the one before, and later keeps it at the surface's size.
 */
#include "shows/pane.h"

#include "gl/title_picture.h"
#include "render/screen_size.h"

namespace lv {

Pane::Pane(ShowPlatform& platform, const Monitor& monitor, Scene& scene, RenderOptions options,
           std::optional<ScenePart> part)
    : surface_(platform.MakeSurface(monitor, SurfaceUse::kDrawn,
                                    part ? std::optional<int>(part->scale) : std::nullopt)),
      scene_(scene),
      part_(part) {
  const PixelSize size = surface_->Pixels();
  // A pane showing only a part leaves the scene's size alone, as other panes draw the same scene.
  if (!part_) SetScreenSize(scene_, size.width, size.height);
  device_ = GlDevice::Create(surface_->MakeContext(), platform.Glyphs(), size.width, size.height);
  device_->LoadImage(Surface::kTitleTexture, TitlePicture());
  GraphicsDevice* drawOn = device_.get();
  if (part_) {
    partDevice_ =
        std::make_unique<ViewportDevice>(*device_, part_->x, part_->y, size.width, size.height);
    drawOn = partDevice_.get();
  }
  renderer_ = std::make_unique<Renderer>(scene_, *drawOn, surface_->Scale(), options);
}

bool Pane::Follow() {
  if (!surface_->Follow()) return false;
  renderer_->SetOverlayScale(surface_->Scale());
  const PixelSize size = surface_->Pixels();
  // A new scale at an unchanged size has already reached the overlay and still returns false,
  // keeping the BackBuffer.
  if (size == PixelSize{device_->Width(), device_->Height()}) return false;
  if (!part_) SetScreenSize(scene_, size.width, size.height);
  device_->Resize(size.width, size.height);
  return true;
}

}  // namespace lv
