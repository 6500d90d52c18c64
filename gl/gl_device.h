// The graphics device on OpenGL (the GL 2.1 / OpenGL ES 2.0 subset), on a context that a window
// layer makes (gl/gl_context.h).
//
// BackBuffer is a framebuffer object of the screen's size in device pixels; it is cleared
// only by ColorFill and keeps everything drawn into it. GlowTexture (128 x 128) and
// TitleTexture (256 x 256) are images in memory, without alpha (every texel reads alpha 1),
// that circles, fills and text paint on the CPU; a texture is uploaded when a draw that
// binds it goes out after it changed.
//
// On a window of BackBuffer's size whose driver keeps the back buffer as it is through a swap
// (Mesa's software rasteriser, where the copy and its pass over every pixel would be most of a
// frame's cost), BackBuffer is the window's back buffer itself and a copy of the whole of it
// is the swap alone; a copy of part of it first moves BackBuffer, pixels and all, into a
// framebuffer object of its own. The two places rasterise alike but for the rounding of a
// texture coordinate that falls exactly between two texels, which may pick the other one.
//
// Pixel (i, j) of a surface covers the square [i, i+1) x [j, j+1), y downward; a box from
// (0, 0) to (w, h) covers exactly w x h pixels and maps texel centres onto pixel centres.
//
// Consecutive quads under the same blend mode and texture go out in one draw call; a draw of
// each quad on its own would leave BackBuffer identical. Anything that changes the mode, a
// texture, BackBuffer or the screen sends the pending quads first. The fade of BackBuffer is
// drawn only over the parts that it can still change (gl/settled_tiles.h), which leaves
// BackBuffer as a fade of all of it would.
//
// On a context of a window, copies go to the window and are swapped onto the screen; on one
// without (tests, benchmarks and tools), to an off-screen screen image that ReadScreen
// returns. Circles, fills and text on the textures are painted by the device's own code; the
// glyphs of text come from the host (gl/glyph_source.h). Lives on the thread of its context. Every
// failing step throws GraphicsError.
#pragma once

#include <memory>
#include <vector>

#include "gl/argb_image.h"
#include "gl/gl_context.h"
#include "gl/glyph_source.h"
#include "gl/mirror_target.h"
#include "render/graphics_device.h"

namespace lv {

class GlDevice final : public GraphicsDevice {
 public:
  // On the context, which the device owns from now on, with the text of `glyphs`, which must
  // outlive it; BackBuffer is width x height device pixels (and so is the screen image of a
  // context without a window).
  static std::unique_ptr<GlDevice> Create(std::unique_ptr<GlContext> context, GlyphSource& glyphs,
                                          int width, int height);

  ~GlDevice() override;
  GlDevice(const GlDevice&) = delete;
  GlDevice& operator=(const GlDevice&) = delete;

  void ColorFill(Surface target, Rect rect, std::uint32_t color) override;
  void CopyToScreen(Rect source) override;
  void DrawFilledCircle(Surface target, int x, int y, int radius, std::uint32_t color) override;
  void SetTextStyle(Surface target, TextStyle style) override;
  void DrawText(Surface target, int x, int y, std::string_view utf8) override;
  TextExtent MeasureText(std::string_view utf8) override;
  void SetBlendMode(BlendMode mode) override;
  void SetMagnificationFilter(TextureFilter filter) override;
  void SetTexture(Surface texture) override;
  void ClearTexture() override;
  void DrawQuad(const Vertex (&quad)[4]) override;
  void FadeBackBuffer(std::uint8_t alpha) override;

  // Copies the top-left corner of an image into a texture surface, pixel for pixel, as a
  // bitmap copy would; the texture keeps the colour and drops any alpha.
  void LoadImage(Surface texture, const ArgbImage& image);

  // A surface as it is now (pending quads drawn first), opaque.
  ArgbImage ReadBack(Surface surface);
  // What the last copies put on the off-screen screen; off-screen devices only.
  ArgbImage ReadScreen();
  // Waits until the GPU has done everything sent so far.
  void Finish();

  // BackBuffer (and an off-screen device's screen) anew at this size in device pixels, all
  // black: for a window whose size changed. Textures and states stay. Does nothing when the
  // size is the same.
  void Resize(int width, int height);

  // Every frame shown from now on copied into `targets` first (the mirror mode's other
  // monitors); an empty list ends that. They must outlive this or be taken back.
  void MirrorTo(std::vector<MirrorTarget*> targets);

  int Width() const;
  int Height() const;

  // How much of BackBuffer the fades have drawn over so far: the tiles of
  // SettledTiles::kSize pixels faded, summed over the fades, and the tiles BackBuffer has now.
  struct FadeArea {
    std::uint64_t fadedTiles = 0;
    int tiles = 0;
  };
  FadeArea FadedSoFar() const;
  // The pixels the copies to the screen have sent to the window so far.
  std::uint64_t SentSoFar() const;

 private:
  struct Impl;
  explicit GlDevice(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace lv
