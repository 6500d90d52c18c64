#include "wayland/output_show.h"

#include <chrono>

#include "base/errors.h"
#include "render/screen_size.h"

namespace lv {

namespace {

// A compositor answers a new surface within a roundtrip or two.
constexpr std::chrono::seconds kConfigureWait{1};

}  // namespace

OutputShow::OutputShow(WaylandConnection& connection, EglDisplay& egl, const WaylandOutput& output,
                       SurfaceRole role, const QImage& title, std::uint64_t seed,
                       RenderOptions options, SceneChoices choices)
    : outputName_(output.GlobalName()),
      surface_(connection, output.Proxy(), role),
      random_(seed),
      scene_(random_) {
  scene_.choices = choices;
  const auto deadline = std::chrono::steady_clock::now() + kConfigureWait;
  while (!surface_.HasConfigure() && !surface_.Gone()) {
    if (!connection.Roundtrip()) throw GraphicsError("the Wayland connection closed");
    if (std::chrono::steady_clock::now() > deadline)
      throw GraphicsError("the compositor gave the surface no size");
  }
  if (surface_.Gone()) throw GraphicsError("the compositor closed the surface at once");
  const PixelSize size = PixelsAt(output, surface_.TakeConfigure());
  SetScreenSize(scene_, size.width, size.height);
  auto context = std::make_unique<EglContext>(egl, surface_, size);
  context_ = context.get();
  device_ = GlDevice::Create(std::move(context), size.width, size.height);
  device_->LoadImage(Surface::kTitleTexture, title);
  renderer_ = std::make_unique<Renderer>(scene_, *device_, OverlayScale(scale_), options);
}

// A size in the output's logical units times its scale; a side the compositor left to us is
// the output's own.
PixelSize OutputShow::PixelsAt(const WaylandOutput& output, PixelSize logical) {
  scale_ = output.Scale();
  surface_.SetScale(scale_);
  const PixelSize mode = output.Mode();
  return PixelSize{logical.width > 0 ? logical.width * scale_ : mode.width,
                   logical.height > 0 ? logical.height * scale_ : mode.height};
}

void OutputShow::Follow(const WaylandOutput& output) {
  if (!surface_.HasConfigure() && output.Scale() == scale_) return;
  // A new scale alone keeps the size in logical units.
  const PixelSize kept{device_->Width() / scale_, device_->Height() / scale_};
  const PixelSize size =
      PixelsAt(output, surface_.HasConfigure() ? surface_.TakeConfigure() : kept);
  if (size != PixelSize{device_->Width(), device_->Height()}) {
    SetScreenSize(scene_, size.width, size.height);
    context_->Resize(size);
    device_->Resize(size.width, size.height);
  }
  renderer_->SetOverlayScale(OverlayScale(scale_));
}

}  // namespace lv
