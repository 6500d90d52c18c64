// A graphics device that draws nothing and records every call with its arguments, in order,
// for the tests of render/. Describe() gives each call as one line of text, so a test can
// compare a sequence of states and operations at a glance; the vertices of each DrawQuad are
// kept whole and matched with IsVertex.
#pragma once

#include <gmock/gmock.h>

#include <array>
#include <cstdint>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "render/graphics_device.h"

namespace lv {

// So that a failing vertex match prints the vertex.
inline void PrintTo(const Vertex& v, std::ostream* os) {
  *os << "(" << v.sx << ", " << v.sy << ", 0x" << std::hex << v.colour << std::dec << ", uv "
      << v.tu << ", " << v.tv << ")";
}

namespace test {

enum class Op {
  kColorFill,
  kCopyToScreen,
  kDrawFilledCircle,
  kSetTextStyle,
  kDrawText,
  kSetBlendMode,
  kSetMagnificationFilter,
  kSetTexture,
  kClearTexture,
  kDrawQuad,
  kFadeBackBuffer
};

struct DeviceCall {
  Op op;
  Surface surface = Surface::kBackBuffer;  // target or texture, where the call has one
  Rect rect{};                             // ColorFill, CopyToScreen
  std::uint32_t color = 0;                 // ColorFill, DrawFilledCircle, SetTextStyle
  int x = 0, y = 0, radius = 0;            // DrawFilledCircle, DrawText
  std::string text{};                      // DrawText
  int value = 0;                           // SetTextStyle's scale, FadeBackBuffer's alpha
  BlendMode blendMode{};                   // SetBlendMode
  TextureFilter filter{};                  // SetMagnificationFilter
  std::array<Vertex, 4> quad{};            // DrawQuad
};

inline const char* Name(Surface s) {
  switch (s) {
    case Surface::kBackBuffer:
      return "BackBuffer";
    case Surface::kGlowTexture:
      return "GlowTexture";
    case Surface::kTitleTexture:
      return "TitleTexture";
  }
  return "?";
}

inline const char* Name(BlendMode m) {
  switch (m) {
    case BlendMode::kAdditive:
      return "additive";
    case BlendMode::kMixing:
      return "mixing";
  }
  return "?";
}

inline const char* Name(TextureFilter f) {
  switch (f) {
    case TextureFilter::kNearest:
      return "nearest";
    case TextureFilter::kLinear:
      return "linear";
  }
  return "?";
}

// One line per call, e.g. "blend additive", "texture TitleTexture", "quad", "fade 0x60",
// "copy 0 0 1024 768", "text style BackBuffer 0xc0c0ff x2" (a text scale other than 1).
inline std::string Describe(const DeviceCall& c) {
  std::ostringstream os;
  const auto rect = [&] {
    os << ' ' << c.rect.left << ' ' << c.rect.top << ' ' << c.rect.right << ' ' << c.rect.bottom;
  };
  switch (c.op) {
    case Op::kColorFill:
      os << "fill " << Name(c.surface);
      rect();
      os << " 0x" << std::hex << c.color;
      break;
    case Op::kCopyToScreen:
      os << "copy";
      rect();
      break;
    case Op::kDrawFilledCircle:
      os << "circle " << Name(c.surface) << ' ' << c.x << ' ' << c.y << " r" << c.radius << " 0x"
         << std::hex << c.color;
      break;
    case Op::kSetTextStyle:
      os << "text style " << Name(c.surface) << " 0x" << std::hex << c.color << std::dec;
      if (c.value != 1) os << " x" << c.value;
      break;
    case Op::kDrawText:
      os << "text " << Name(c.surface) << ' ' << c.x << ' ' << c.y << ' ' << c.text;
      break;
    case Op::kSetBlendMode:
      os << "blend " << Name(c.blendMode);
      break;
    case Op::kSetMagnificationFilter:
      os << "magnify " << Name(c.filter);
      break;
    case Op::kSetTexture:
      os << "texture " << Name(c.surface);
      break;
    case Op::kClearTexture:
      os << "no texture";
      break;
    case Op::kDrawQuad:
      os << "quad";
      break;
    case Op::kFadeBackBuffer:
      os << "fade 0x" << std::hex << c.value;
      break;
  }
  return os.str();
}

class RecordingDevice : public GraphicsDevice {
 public:
  static constexpr int kCharWidth = 6, kLineHeight = 12;

  std::vector<DeviceCall> calls;
  int textScale = 1;  // of BackBuffer's text style, for MeasureText

  void ColorFill(Surface target, Rect rect, std::uint32_t color) override {
    calls.push_back({.op = Op::kColorFill, .surface = target, .rect = rect, .color = color});
  }
  void CopyToScreen(Rect source) override {
    calls.push_back({.op = Op::kCopyToScreen, .rect = source});
  }
  void DrawFilledCircle(Surface target, int x, int y, int radius, std::uint32_t color) override {
    calls.push_back({.op = Op::kDrawFilledCircle,
                     .surface = target,
                     .color = color,
                     .x = x,
                     .y = y,
                     .radius = radius});
  }
  void SetTextStyle(Surface target, TextStyle style) override {
    if (target == Surface::kBackBuffer) textScale = style.scale;
    calls.push_back(
        {.op = Op::kSetTextStyle, .surface = target, .color = style.colour, .value = style.scale});
  }
  void DrawText(Surface target, int x, int y, std::string_view utf8) override {
    calls.push_back(
        {.op = Op::kDrawText, .surface = target, .x = x, .y = y, .text = std::string(utf8)});
  }
  // Not a call that changes anything, so not recorded: every character (byte) 6 pixels wide
  // and every line 12 high, times the scale of BackBuffer's text style.
  TextExtent MeasureText(std::string_view utf8) override {
    return {static_cast<int>(utf8.size()) * kCharWidth * textScale, kLineHeight * textScale};
  }
  void SetBlendMode(BlendMode mode) override {
    calls.push_back({.op = Op::kSetBlendMode, .blendMode = mode});
  }
  void SetMagnificationFilter(TextureFilter filter) override {
    calls.push_back({.op = Op::kSetMagnificationFilter, .filter = filter});
  }
  void SetTexture(Surface texture) override {
    calls.push_back({.op = Op::kSetTexture, .surface = texture});
  }
  void ClearTexture() override { calls.push_back({.op = Op::kClearTexture}); }
  void DrawQuad(const Vertex (&quad)[4]) override {
    calls.push_back({.op = Op::kDrawQuad, .quad = {quad[0], quad[1], quad[2], quad[3]}});
  }
  void FadeBackBuffer(std::uint8_t alpha) override {
    calls.push_back({.op = Op::kFadeBackBuffer, .value = alpha});
  }

  // Every call as Describe() gives it, in order.
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    for (const DeviceCall& c : calls) lines.push_back(Describe(c));
    return lines;
  }
  // The vertices of every DrawQuad, in order.
  std::vector<std::array<Vertex, 4>> Quads() const {
    std::vector<std::array<Vertex, 4>> quads;
    for (const DeviceCall& c : calls) {
      if (c.op == Op::kDrawQuad) quads.push_back(c.quad);
    }
    return quads;
  }
  void Clear() { calls.clear(); }
};

// A vertex with its position matched to within `tolerance` pixels, its colour and texture
// coordinates exactly.
inline ::testing::Matcher<Vertex> IsVertex(float sx, float sy, std::uint32_t colour, float tu,
                                           float tv, float tolerance = 1e-3f) {
  using ::testing::AllOf;
  using ::testing::Eq;
  using ::testing::Field;
  using ::testing::FloatEq;
  using ::testing::FloatNear;
  return AllOf(Field("sx", &Vertex::sx, FloatNear(sx, tolerance)),
               Field("sy", &Vertex::sy, FloatNear(sy, tolerance)),
               Field("colour", &Vertex::colour, Eq(colour)), Field("tu", &Vertex::tu, FloatEq(tu)),
               Field("tv", &Vertex::tv, FloatEq(tv)));
}

// A box from (x1, y1) to (x2, y2) in one colour, as DrawScreenBox draws it.
struct Box {
  float x1, y1, x2, y2;
  std::uint32_t colour;
};

// The corners DrawScreenBox wrote: vertex 0 is (x1, y1), vertex 3 is (x2, y2).
inline ::testing::Matcher<std::array<Vertex, 4>> IsBox(const Box& b) {
  return ::testing::ElementsAre(
      IsVertex(b.x1, b.y1, b.colour, 0, 0), IsVertex(b.x2, b.y1, b.colour, 1, 0),
      IsVertex(b.x1, b.y2, b.colour, 0, 1), IsVertex(b.x2, b.y2, b.colour, 1, 1));
}

}  // namespace test
}  // namespace lv
