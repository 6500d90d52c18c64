// The graphics operations everything in render/ draws with, and nothing else: clear a
// rectangle of a surface, copy the off-screen image to the screen, filled circles and a line
// of text into a surface, the blend mode, the texture filter, the texture quads are drawn
// with, one four-vertex triangle strip of screen-space vertices, and the fade of the whole
// picture. The OpenGL implementation is qt/gl_device.*; tests record the calls with
// tests/support/recording_device.h.
//
// Coordinates are pixels of the target surface, x to the right, y downward. Every draw goes
// into BackBuffer at once; the copy to the screen shows what BackBuffer holds at that moment.
// A failing operation throws GraphicsError.
#pragma once

#include <cstdint>
#include <string_view>

namespace lv {

enum class Surface { kBackBuffer, kGlowTexture, kTitleTexture };

// Rectangle record: left, top, right, bottom in pixels; a whole w x h surface is (0, 0, w, h).
struct Rect {
  std::int32_t left = 0, top = 0, right = 0, bottom = 0;
};

// A screen-space vertex: position in pixels, colour (0xAARRGGBB) and texture coordinates.
struct Vertex {
  float sx = 0, sy = 0;
  std::uint32_t colour = 0;
  float tu = 0, tv = 0;
};

// How a quad combines with what BackBuffer holds, per channel from 0 to 1. The quad's pixel is
// texture colour x vertex colour, its alpha texture alpha x vertex alpha (the saver's textures
// read alpha 1, so the vertex alpha rules); with no texture bound, the vertex colour alone.
enum class BlendMode {
  // dst = src x alpha + dst, saturating at 1: light adds up and black adds nothing (particles).
  kAdditive,
  // dst = src x alpha + dst x (1 - alpha): the overlay, the title and the fade.
  kMixing,
};

// How a texture drawn larger than its texels is sampled.
enum class TextureFilter { kNearest, kLinear };

// The one text style the saver uses: a bold 9-point Gothic face in a colour 0xRRGGBB, drawn
// `scale` times its size in pixels (on a high-density screen, to keep its physical size).
struct TextStyle {
  std::uint32_t colour = 0;
  int scale = 1;
};

class GraphicsDevice {
 public:
  virtual ~GraphicsDevice() = default;

  virtual void ColorFill(Surface target, Rect rect, std::uint32_t color) = 0;
  virtual void CopyToScreen(Rect source) = 0;

  // Solid circle of the given radius, filled and outlined in one colour (0xAARRGGBB, alpha
  // ignored: the surfaces keep no alpha).
  virtual void DrawFilledCircle(Surface target, int x, int y, int radius, std::uint32_t color) = 0;
  virtual void SetTextStyle(Surface target, TextStyle style) = 0;
  virtual void DrawText(Surface target, int x, int y, std::string_view utf8) = 0;

  // The mode every quad from now on is drawn under; a new device mixes.
  virtual void SetBlendMode(BlendMode mode) = 0;
  // A new device magnifies Nearest.
  virtual void SetMagnificationFilter(TextureFilter filter) = 0;
  // The texture quads are drawn with from now on; BackBuffer is not a texture. With none
  // (ClearTexture), a quad takes the vertex colour alone.
  virtual void SetTexture(Surface texture) = 0;
  virtual void ClearTexture() = 0;

  // Triangles 0-1-2 and 1-2-3; counter-clockwise ones (as seen on screen) are culled.
  virtual void DrawQuad(const Vertex (&quad)[4]) = 0;

  // Darkens the whole of BackBuffer: every pixel as a Mixing quad of black at vertex alpha
  // `alpha` (0..255) over all of it, with no texture, leaves it. The blend mode and the bound
  // texture stay as they were.
  virtual void FadeBackBuffer(std::uint8_t alpha) = 0;
};

}  // namespace lv
