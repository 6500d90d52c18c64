// The graphics operations everything in render/ draws with, and nothing else: clear a
// rectangle of a surface, copy the off-screen image to the screen, filled circles and a line
// of text into a surface, the blend and texture-stage states, the stage-0 texture, and one
// four-vertex triangle strip of screen-space vertices. The OpenGL implementation is
// qt/gl_device.*; tests record the calls with tests/support/recording_device.h.
//
// Coordinates are pixels of the target surface, x to the right, y downward. Every draw goes
// into BackBuffer at once; the copy to the screen shows what BackBuffer holds at that moment.
// A failing operation throws GraphicsError.
#pragma once

#include <cstdint>
#include <string_view>

namespace lv {

enum class Surface { BackBuffer, GlowTexture, TitleTexture };

// Rectangle record: left, top, right, bottom in pixels; a whole w x h surface is (0, 0, w, h).
struct Rect {
  std::int32_t left = 0, top = 0, right = 0, bottom = 0;
};

// A transformed-and-lit vertex: screen position, depth, reciprocal w, diffuse colour
// (0xAARRGGBB), specular colour and texture coordinates.
struct Vertex {
  float sx = 0, sy = 0, sz = 0, rhw = 1;
  std::uint32_t diffuse = 0, specular = 0;
  float tu = 0, tv = 0;
};

// The states the two blend modes set. Values mirror the few the saver uses.
enum class RenderState { AlphaBlendEnable, ColorKeyEnable, SrcBlend, DestBlend };
enum class TextureStageState { AlphaOp, AlphaArg1, MagFilter };

enum class Blend : int { One = 2, SrcAlpha = 5, InvSrcAlpha = 6 };
enum class TextureOp : int { Modulate = 4 };
enum class TextureArg : int { Texture = 2 };
enum class TextureFilter : int { Linear = 2 };
inline constexpr int kTrue = -1;

// The one text style the saver uses: a bold 9-point Gothic face, in a GDI colour 0x00BBGGRR,
// drawn `scale` times its size in pixels (on a high-density screen, to keep its physical size).
struct TextStyle {
  std::uint32_t gdiColor = 0;
  int scale = 1;
};

// The box in pixels a line of text fills, from the corner DrawText places.
struct TextExtent {
  int width = 0, height = 0;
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
  // The box the line would fill in BackBuffer's text style, to place it by its size.
  virtual TextExtent MeasureText(std::string_view utf8) = 0;

  virtual void SetRenderState(RenderState state, int value) = 0;
  virtual void SetTextureStageState(TextureStageState type, int value) = 0;
  // Binds a texture to stage 0; BackBuffer is not a texture. Unbind with ClearTexture.
  virtual void SetTexture(Surface texture) = 0;
  virtual void ClearTexture() = 0;

  // Triangles 0-1-2 and 1-2-3; counter-clockwise ones (as seen on screen) are culled.
  virtual void DrawQuad(const Vertex (&quad)[4]) = 0;

  virtual void BeginScene() = 0;
  virtual void EndScene() = 0;
};

}  // namespace lv
