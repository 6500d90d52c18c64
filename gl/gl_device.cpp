#include "gl/gl_device.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/errors.h"
#include "gl/gl_functions.h"
#include "gl/gl_shaders.h"
#include "gl/mirror_present.h"
#include "gl/settled_tiles.h"

// All pipeline state this device sets, in one place; everything not listed stays at the GL
// defaults and is never touched:
// - viewport: the whole target (BackBuffer, or the screen during the copy);
// - no depth, stencil or scissor test (scissor only inside clears), no dithering;
// - culling: clockwise triangles as seen on screen (y downward) are front faces, back
//   faces are culled (glFrontFace(GL_CW), glCullFace(GL_BACK));
// - colour writes: red, green and blue only; alpha is written by clears alone, so every
//   surface stays opaque;
// - blending: on, source factor source alpha, destination factor by the blend mode (one for
//   Additive, one minus source alpha for Mixing), one factor pair for all channels; the 8-bit
//   target saturates at 1;
// - program: textured (texture colour x vertex colour, alpha texture alpha x vertex alpha)
//   while a texture is bound, else solid (vertex colour);
// - texture unit 0: the bound texture; repeat addressing; nearest minification;
//   magnification nearest or linear, as set;
// - pixel pack and unpack alignment 1.
// Text and the copy to the screen set blend, program and texture for their own quad; the
// quad pipeline is applied in full at every flush, so they leave nothing behind.

namespace lv {

namespace {

static_assert(std::endian::native == std::endian::little,
              "the vertex colour attribute reads 0xAARRGGBB as bytes B, G, R, A");
static_assert(sizeof(Vertex) == 20, "vertices go to the GPU as they are");

constexpr int kGlowSize = 128;
constexpr int kTitleSize = 256;
constexpr std::size_t kBatchQuads = 4096;  // 16384 vertices: 16-bit indices suffice
constexpr std::size_t kTextCacheSize = 16;

// Both modes weigh the quad by its alpha (GL_SRC_ALPHA); they differ in what they keep of
// BackBuffer.
GLenum DestinationFactor(BlendMode mode) {
  switch (mode) {
    case BlendMode::kAdditive:
      return GL_ONE;
    case BlendMode::kMixing:
      return GL_ONE_MINUS_SRC_ALPHA;
  }
  throw GraphicsError("blend mode " + std::to_string(static_cast<int>(mode)) + " is not supported");
}

GLint MagnificationOf(TextureFilter filter) {
  switch (filter) {
    case TextureFilter::kNearest:
      return GL_NEAREST;
    case TextureFilter::kLinear:
      return GL_LINEAR;
  }
  throw GraphicsError("texture filter " + std::to_string(static_cast<int>(filter)) +
                      " is not supported");
}

// Texture surfaces keep their texels as words whose bytes lie R, G, B, 255 in memory, the
// layout GL_RGBA / GL_UNSIGNED_BYTE uploads without conversion.
static_assert(std::endian::native == std::endian::little, "texel words assume little-endian bytes");
std::uint32_t RgbxWord(std::uint32_t argb) {
  const std::uint32_t r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
  return 0xFF000000u | (b << 16) | (g << 8) | r;
}
std::uint32_t ArgbOfRgbx(std::uint32_t rgbx) {
  return 0xFF000000u | ((rgbx & 0xFF) << 16) | (rgbx & 0xFF00) | ((rgbx >> 16) & 0xFF);
}

// A clipped rectangle in pixels, right and bottom exclusive.
struct Span2D {
  int left, top, right, bottom;
  bool Empty() const { return left >= right || top >= bottom; }
};

Span2D Clip(Rect r, int width, int height) {
  return Span2D{std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, width),
                std::min(r.bottom, height)};
}

// The rows of a filled circle of radius r round (x, y) that fall on a surface `rows` high:
// the pixels whose centre distance d satisfies d^2 <= r^2 + r, i.e. d < r + 1/2 for whole
// offsets, so radius 0 is the centre pixel alone and the outline sits where a midpoint
// circle would draw it.
template <class RowFn>
void ForEachCircleRow(int x, int y, int r, int rows, RowFn row) {
  if (r < 0) return;
  const std::int64_t rr = std::int64_t{r} * r + r;
  const int first = static_cast<int>(std::max<std::int64_t>(-r, -std::int64_t{y}));
  const int last = static_cast<int>(std::min<std::int64_t>(r, std::int64_t{rows} - 1 - y));
  for (int dy = first; dy <= last; ++dy) {
    const std::int64_t limit = rr - std::int64_t{dy} * dy;
    auto half = static_cast<std::int64_t>(std::sqrt(static_cast<double>(limit)));
    while ((half + 1) * (half + 1) <= limit) ++half;
    while (half * half > limit) --half;
    row(y + dy, static_cast<int>(x - half), static_cast<int>(x + half + 1));
  }
}

// A square texture painted on the CPU: side x side texels, top row first.
struct TextureSurface {
  int side = 0;
  std::vector<std::uint32_t> texels;
  GLuint id = 0;
  bool dirty = true;
  TextStyle style;
};

struct CachedText {
  std::string text;
  int scale = 1;
  GLuint id = 0;
  int width = 0, height = 0;
  int originX = 0, originY = 0;
};

}  // namespace

struct GlDevice::Impl {
  std::unique_ptr<GlContext> context;
  GlyphSource* glyphs = nullptr;
  GlFunctions gl;
  int width = 0, height = 0;

  GLuint backTexture = 0, backFbo = 0;
  GLuint screenTexture = 0, screenFbo = 0;  // off-screen devices only
  // BackBuffer is the window's own back buffer, where the driver keeps that across swaps:
  // the copy to the screen is then the swap alone, and nothing is drawn twice.
  bool backOnWindow = false;
  GlProgram solid, textured;
  GLuint vertexBuffer = 0, indexBuffer = 0;
  TextureSurface glow, title;
  TextStyle backStyle;
  std::vector<CachedText> texts;  // oldest first

  // What the fade can still change in each part of BackBuffer, and how the driver rounds it.
  SettledTiles tiles;
  FadeRounding fadeRounding = FadeRounding::kAny;
  std::vector<ScreenPart> parts;  // of BackBuffer that changed, for the present
  std::uint64_t sentPixels = 0;

  // Quads waiting to go out, all under the state below.
  std::vector<Vertex> batch;
  BlendMode blendMode = BlendMode::kMixing;
  GLint magnification = GL_NEAREST;
  TextureSurface* bound = nullptr;
  std::vector<MirrorTarget*> mirrors;

  void MakeCurrent() { context->MakeCurrent(); }

  // The frame in the window's back buffer to the screen, copied to the mirrors first.
  void Present() {
    if (!mirrors.empty()) {
      CopyToMirrors(*context, mirrors);
      context->MakeCurrent();
    }
    context->SwapBuffers();
  }

  void CheckErrors(const char* during) {
    const GLenum first = gl.glGetError();
    if (first == GL_NO_ERROR) return;
    // Drain the other flags so the next check starts clean.
    for (int i = 0; i < 16 && gl.glGetError() != GL_NO_ERROR; ++i) continue;
    char code[16];
    std::snprintf(code, sizeof code, "0x%04X", first);
    throw GraphicsError(std::string("OpenGL error ") + code + " during " + during);
  }

  GLuint NewTexture(int w, int h, GLint wrap) {
    GLuint id = 0;
    gl.glGenTextures(1, &id);
    gl.glBindTexture(GL_TEXTURE_2D, id);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    return id;
  }

  GLuint NewFramebuffer(GLuint texture, const char* what) {
    GLuint id = 0;
    gl.glGenFramebuffers(1, &id);
    gl.glBindFramebuffer(GL_FRAMEBUFFER, id);
    gl.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    const GLenum status = gl.glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
      char code[16];
      std::snprintf(code, sizeof code, "0x%04X", status);
      throw GraphicsError(std::string("the ") + what + " of " + std::to_string(width) + " x " +
                          std::to_string(height) + " cannot be rendered to (framebuffer status " +
                          code + ")");
    }
    return id;
  }

  void InitTextureSurface(TextureSurface& t, int size) {
    t.side = size;
    t.texels.assign(static_cast<std::size_t>(size) * static_cast<std::size_t>(size), RgbxWord(0));
    t.id = NewTexture(size, size, GL_REPEAT);
    t.dirty = true;
  }

  // BackBuffer (and an off-screen device's screen) at w x h, black; any earlier ones are
  // deleted. Needs the context current.
  void CreateTargets(int w, int h) {
    if (w <= 0 || h <= 0)
      throw GraphicsError("no off-screen image of " + std::to_string(w) + " x " +
                          std::to_string(h) + " pixels");
    GLint maxTexture = 0;
    GLint maxViewport[2] = {};
    gl.glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture);
    gl.glGetIntegerv(GL_MAX_VIEWPORT_DIMS, maxViewport);
    if (w > maxTexture || h > maxTexture || w > maxViewport[0] || h > maxViewport[1])
      throw GraphicsError("an off-screen image of " + std::to_string(w) + " x " +
                          std::to_string(h) + " exceeds the driver's limit of " +
                          std::to_string(std::min(maxTexture, maxViewport[0])));
    DeleteTargets();
    width = w;
    height = h;
    tiles.Reset(w, h);
    backOnWindow = backOnWindow && PixelSize{w, h} == context->WindowPixels();
    tiles.SetChannels(backOnWindow ? context->WindowChannelTop() : 255, fadeRounding);
    if (backOnWindow) {
      BindTarget(BackTarget(), w, h);
    } else {
      backTexture = NewTexture(w, h, GL_CLAMP_TO_EDGE);
      backFbo = NewFramebuffer(backTexture, "off-screen image");
    }
    ClearRect(Span2D{0, 0, w, h}, 0);
    if (!context->IsWindow()) {
      screenTexture = NewTexture(w, h, GL_CLAMP_TO_EDGE);
      screenFbo = NewFramebuffer(screenTexture, "off-screen screen");
      ClearRect(Span2D{0, 0, w, h}, 0);
    }
  }

  void DeleteTargets() {
    for (GLuint* fbo : {&backFbo, &screenFbo}) {
      if (*fbo) gl.glDeleteFramebuffers(1, fbo);
      *fbo = 0;
    }
    for (GLuint* texture : {&backTexture, &screenTexture}) {
      if (*texture) gl.glDeleteTextures(1, texture);
      *texture = 0;
    }
  }

  // A window that nothing of shows (hidden, minimised, covered whole) is not drawn on: every
  // draw into BackBuffer is dropped until it shows again, and then drawing goes on at once
  // over the picture it last had.
  bool Unseen() const { return !context->Shows(); }

  GLuint BackTarget() const { return backOnWindow ? context->DefaultFramebuffer() : backFbo; }

  // Whether BackBuffer can live in the window's back buffer: only on a driver that keeps the
  // back buffer as it is on every swap (MayKeepBackBuffer), for a window exactly
  // BackBuffer's size, and only once a swap has been seen to keep it: a near-black frame goes
  // to the screen and must still be in the back buffer after the swap.
  bool ProbeBackBufferOnWindow(int w, int h) {
    if (!context->IsWindow() || !context->Shows() || PixelSize{w, h} != context->WindowPixels() ||
        !context->MayKeepBackBuffer())
      return false;
    BindTarget(context->DefaultFramebuffer(), w, h);
    Clear(0x010101);
    context->SwapBuffers();
    std::uint8_t corners[2][4] = {};
    gl.glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, corners[0]);
    gl.glReadPixels(w - 1, h - 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, corners[1]);
    for (const auto& c : corners)
      if (c[0] != 1 || c[1] != 1 || c[2] != 1) return false;
    return true;
  }

  // Gives BackBuffer a framebuffer object of its own, its pixels copied from the window's
  // back buffer: for a copy that the swap alone cannot show.
  void MoveBackBufferOffWindow() {
    BindTarget(context->DefaultFramebuffer(), width, height);
    backTexture = NewTexture(width, height, GL_CLAMP_TO_EDGE);
    gl.glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, width, height);
    backFbo = NewFramebuffer(backTexture, "off-screen image");
    backOnWindow = false;
    tiles.SetChannels(255, fadeRounding);
  }

  void Init(int w, int h) {
    MakeCurrent();
    gl.Resolve(*context);
    const auto* renderer = reinterpret_cast<const char*>(gl.glGetString(GL_RENDERER));
    if (renderer && std::strstr(renderer, "llvmpipe")) fadeRounding = FadeRounding::kLlvmpipe;
    backOnWindow = ProbeBackBufferOnWindow(w, h);
    CreateTargets(w, h);
    solid = BuildSolidProgram(gl);
    textured = BuildTexturedProgram(gl);
    InitTextureSurface(glow, kGlowSize);
    InitTextureSurface(title, kTitleSize);

    gl.glGenBuffers(1, &vertexBuffer);
    gl.glGenBuffers(1, &indexBuffer);
    std::vector<GLushort> indices;
    indices.reserve(kBatchQuads * 6);
    for (std::size_t q = 0; q < kBatchQuads; ++q) {
      // The strip's two triangles 0-1-2 and 1-2-3, each in the winding the strip gives it.
      const auto b = static_cast<GLushort>(q * 4);
      for (int i : {0, 1, 2, 2, 1, 3}) indices.push_back(static_cast<GLushort>(b + i));
    }
    gl.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    gl.glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                    static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)), indices.data(),
                    GL_STATIC_DRAW);
    batch.reserve(kBatchQuads * 4);
    parts.reserve(SettledTiles::kMaxParts);

    SetFixedPipeline();
    CheckErrors("set-up");
  }

  // The states of the list at the top of this file that never change after set-up; the
  // others (viewport, blending, program, texture) are applied in full by every flush, and
  // clears restore the colour mask and scissor they touch.
  void SetFixedPipeline() {
    gl.glDisable(GL_DEPTH_TEST);
    gl.glDisable(GL_STENCIL_TEST);
    gl.glDisable(GL_SCISSOR_TEST);
    gl.glDisable(GL_DITHER);
    gl.glEnable(GL_CULL_FACE);
    gl.glFrontFace(GL_CW);
    gl.glCullFace(GL_BACK);
    gl.glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
    gl.glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.glPixelStorei(GL_PACK_ALIGNMENT, 1);
    gl.glActiveTexture(GL_TEXTURE0);
  }

  void BindTarget(GLuint framebuffer, int w, int h) {
    gl.glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl.glViewport(0, 0, w, h);
  }

  // Pixel coordinates, y downward, to clip space of a w x h target.
  void UseProgram(const GlProgram& p, int w, int h) {
    gl.glUseProgram(p.id);
    gl.glUniform4f(p.toClip, 2.0f / static_cast<float>(w), -2.0f / static_cast<float>(h), -1.0f,
                   1.0f);
    if (p.sampler >= 0) gl.glUniform1i(p.sampler, 0);
  }

  void Submit(const Vertex* v, std::size_t quads) {
    gl.glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    gl.glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads * 4 * sizeof(Vertex)), v,
                    GL_STREAM_DRAW);
    gl.glEnableVertexAttribArray(kAttribPosition);
    gl.glEnableVertexAttribArray(kAttribColor);
    gl.glEnableVertexAttribArray(kAttribTexCoord);
    gl.glVertexAttribPointer(kAttribPosition, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                             reinterpret_cast<const void*>(offsetof(Vertex, sx)));
    gl.glVertexAttribPointer(kAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                             reinterpret_cast<const void*>(offsetof(Vertex, colour)));
    gl.glVertexAttribPointer(kAttribTexCoord, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                             reinterpret_cast<const void*>(offsetof(Vertex, tu)));
    gl.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    gl.glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_SHORT, nullptr);
  }

  void BindTextureSurface(TextureSurface& t) {
    gl.glBindTexture(GL_TEXTURE_2D, t.id);
    if (t.dirty) {
      gl.glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, t.side, t.side, GL_RGBA, GL_UNSIGNED_BYTE,
                         t.texels.data());
      t.dirty = false;
    }
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magnification);
  }

  void Flush() {
    if (batch.empty()) return;
    if (Unseen()) {
      batch.clear();
      // A fade among the quads dropped has not happened.
      tiles.UnsettleAll();
      return;
    }
    MakeCurrent();
    BindTarget(BackTarget(), width, height);
    gl.glEnable(GL_BLEND);
    gl.glBlendFunc(GL_SRC_ALPHA, DestinationFactor(blendMode));
    if (bound) {
      UseProgram(textured, width, height);
      BindTextureSurface(*bound);
    } else {
      UseProgram(solid, width, height);
    }
    Submit(batch.data(), batch.size() / 4);
    batch.clear();
  }

  void Queue(const Vertex (&quad)[4]) {
    if (batch.size() == kBatchQuads * 4) Flush();
    batch.insert(batch.end(), quad, quad + 4);
  }

  // The mode and texture of the quads queued from now on; the quads queued before go out first,
  // under theirs.
  void SetQuadState(BlendMode mode, TextureSurface* texture) {
    if (mode == blendMode && texture == bound) return;
    Flush();
    blendMode = mode;
    bound = texture;
  }

  TextureSurface& Texture(Surface s) {
    switch (s) {
      case Surface::kGlowTexture:
        return glow;
      case Surface::kTitleTexture:
        return title;
      case Surface::kBackBuffer:
        break;
    }
    throw GraphicsError("BackBuffer is not a texture");
  }

  // Clears the bound framebuffer (within the scissor box, if one is on), alpha included.
  void Clear(std::uint32_t argb) {
    gl.glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl.glClearColor(static_cast<float>((argb >> 16) & 0xFF) / 255.0f,
                    static_cast<float>((argb >> 8) & 0xFF) / 255.0f,
                    static_cast<float>(argb & 0xFF) / 255.0f, 1.0f);
    gl.glClear(GL_COLOR_BUFFER_BIT);
    gl.glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
  }

  // Clears a clipped rectangle of the bound framebuffer, alpha included.
  void ClearRect(Span2D r, std::uint32_t argb) {
    gl.glEnable(GL_SCISSOR_TEST);
    gl.glScissor(r.left, height - r.bottom, r.right - r.left, r.bottom - r.top);
    Clear(argb);
    gl.glDisable(GL_SCISSOR_TEST);
  }

  static void FillTexelRow(TextureSurface& t, int y, int x0, int x1, std::uint32_t argb) {
    if (y < 0 || y >= t.side) return;
    x0 = std::max(x0, 0);
    x1 = std::min(x1, t.side);
    if (x0 >= x1) return;
    auto row = t.texels.begin() + static_cast<std::ptrdiff_t>(y) * t.side;
    std::fill(row + x0, row + x1, RgbxWord(argb));
  }

  const CachedText& Glyphs(std::string_view utf8, int scale) {
    for (const CachedText& t : texts)
      if (t.text == utf8 && t.scale == scale) return t;
    if (texts.size() >= kTextCacheSize) {
      gl.glDeleteTextures(1, &texts.front().id);
      texts.erase(texts.begin());
    }
    const GlyphMask mask = glyphs->Render(utf8, scale);
    CachedText t;
    t.text = std::string(utf8);
    t.scale = scale;
    t.width = mask.width;
    t.height = mask.height;
    t.originX = mask.originX;
    t.originY = mask.originY;
    t.id = NewTexture(t.width, t.height, GL_CLAMP_TO_EDGE);
    // White, premultiplied by the coverage.
    std::vector<std::uint8_t> white(mask.coverage.size() * 4);
    for (std::size_t i = 0; i < mask.coverage.size(); ++i)
      std::fill_n(white.begin() + static_cast<std::ptrdiff_t>(i * 4), 4, mask.coverage[i]);
    gl.glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, t.width, t.height, GL_RGBA, GL_UNSIGNED_BYTE,
                       white.data());
    texts.push_back(std::move(t));
    return texts.back();
  }

  // One quad from (x0, y0) to (x1, y1) in the device's corner order, for text and the copy.
  static void Box(Vertex (&v)[4], float x0, float y0, float x1, float y1, std::uint32_t argb,
                  float u0, float v0, float u1, float v1) {
    v[0] = Vertex{x0, y0, argb, u0, v0};
    v[1] = Vertex{x1, y0, argb, u1, v0};
    v[2] = Vertex{x0, y1, argb, u0, v1};
    v[3] = Vertex{x1, y1, argb, u1, v1};
  }

  ArgbImage ReadFramebuffer(GLuint framebuffer) {
    MakeCurrent();
    BindTarget(framebuffer, width, height);
    ArgbImage image(width, height);
    gl.glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    CheckErrors("read-back");
    // GL keeps the bottom row first.
    for (int y = 0; y < height / 2; ++y)
      std::swap_ranges(&image.At(0, y), &image.At(0, y) + width, &image.At(0, height - 1 - y));
    for (std::uint32_t& p : image.pixels) p = ArgbOfRgbx(p);
    return image;
  }
};

GlDevice::GlDevice(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
GlDevice::~GlDevice() = default;

std::unique_ptr<GlDevice> GlDevice::Create(std::unique_ptr<GlContext> context, GlyphSource& glyphs,
                                           int width, int height) {
  auto impl = std::make_unique<Impl>();
  impl->context = std::move(context);
  impl->glyphs = &glyphs;
  impl->Init(width, height);
  return std::unique_ptr<GlDevice>(new GlDevice(std::move(impl)));
}

void GlDevice::Resize(int width, int height) {
  Impl& d = *impl_;
  if (width == d.width && height == d.height) return;
  d.Flush();
  d.MakeCurrent();
  d.CreateTargets(width, height);
  d.CheckErrors("the resize");
}

int GlDevice::Width() const { return impl_->width; }
int GlDevice::Height() const { return impl_->height; }

std::uint64_t GlDevice::SentSoFar() const { return impl_->sentPixels; }

GlDevice::FadeArea GlDevice::FadedSoFar() const {
  return {impl_->tiles.FadedTiles(), impl_->tiles.TileCount()};
}

void GlDevice::ColorFill(Surface target, Rect rect, std::uint32_t color) {
  Impl& d = *impl_;
  d.Flush();
  if (target == Surface::kBackBuffer) {
    const Span2D r = Clip(rect, d.width, d.height);
    if (r.Empty() || d.Unseen()) return;
    d.MakeCurrent();
    d.BindTarget(d.BackTarget(), d.width, d.height);
    d.ClearRect(r, color);
    d.tiles.MarkDrawn(r.left, r.top, r.right, r.bottom, DrawnLight::Set(color));
    return;
  }
  TextureSurface& t = d.Texture(target);
  const Span2D r = Clip(rect, t.side, t.side);
  for (int y = r.top; y < r.bottom; ++y) Impl::FillTexelRow(t, y, r.left, r.right, color);
  t.dirty = true;
}

void GlDevice::CopyToScreen(Rect source) {
  Impl& d = *impl_;
  d.Flush();
  d.MakeCurrent();
  // Nothing of the window is on screen, or it takes no frame yet: this frame is not shown.
  if (d.Unseen() || !d.context->CanPresent()) return;
  const Span2D r = Clip(source, d.width, d.height);
  const bool window = d.context->IsWindow();
  const PixelSize target = window ? d.context->WindowPixels() : PixelSize{d.width, d.height};
  if (d.backOnWindow) {
    const bool whole = r.left == 0 && r.top == 0 && r.right == d.width && r.bottom == d.height;
    if (whole && target == PixelSize{d.width, d.height}) {
      // The mirrors take copies of the whole frame: parts go out only without them.
      const int most = d.mirrors.empty() ? d.context->PartsToPresent() : 0;
      if (most > 0) {
        d.parts.clear();
        d.tiles.TakeChanged(most, [&](int left, int top, int right, int bottom) {
          d.parts.push_back(ScreenPart{left, top, right, bottom});
        });
        d.context->PresentParts(d.parts.data(), static_cast<int>(d.parts.size()));
        for (const ScreenPart& p : d.parts)
          d.sentPixels += std::uint64_t(p.right - p.left) * std::uint64_t(p.bottom - p.top);
      } else if (d.tiles.AnyChanged() || !d.mirrors.empty()) {
        // A swap sends the whole frame; a frame where nothing changed needs none (but a
        // mirror made since the last one wants its first picture).
        d.Present();
        d.tiles.ForgetChanged();
        d.sentPixels += std::uint64_t(d.width) * std::uint64_t(d.height);
      }
      d.CheckErrors("the copy to the screen");
      return;
    }
    d.MoveBackBufferOffWindow();
  }
  d.BindTarget(window ? d.context->DefaultFramebuffer() : d.screenFbo, target.width, target.height);
  // A swapped-in back buffer holds nothing defined: a copy that leaves some of it uncovered
  // starts on black. One that covers it all replaces every pixel, blending being off.
  if (r.right - r.left < target.width || r.bottom - r.top < target.height) d.Clear(0);
  if (!r.Empty()) {
    d.gl.glDisable(GL_BLEND);
    d.UseProgram(d.textured, target.width, target.height);
    d.gl.glBindTexture(GL_TEXTURE_2D, d.backTexture);
    // BackBuffer's texture has its bottom row first.
    const auto fw = static_cast<float>(d.width), fh = static_cast<float>(d.height);
    Vertex v[4];
    Impl::Box(v, 0, 0, static_cast<float>(r.right - r.left), static_cast<float>(r.bottom - r.top),
              0xFFFFFFFFu, static_cast<float>(r.left) / fw, 1.0f - static_cast<float>(r.top) / fh,
              static_cast<float>(r.right) / fw, 1.0f - static_cast<float>(r.bottom) / fh);
    d.Submit(v, 1);
  }
  if (window) {
    d.Present();
    d.sentPixels += std::uint64_t(target.width) * std::uint64_t(target.height);
  }
  d.CheckErrors("the copy to the screen");
}

void GlDevice::DrawFilledCircle(Surface target, int x, int y, int radius, std::uint32_t color) {
  Impl& d = *impl_;
  d.Flush();
  if (target == Surface::kBackBuffer) {
    if (d.Unseen()) return;
    d.MakeCurrent();
    d.BindTarget(d.BackTarget(), d.width, d.height);
    ForEachCircleRow(x, y, radius, d.height, [&](int row, int x0, int x1) {
      const Span2D r = Clip(Rect{x0, row, x1, row + 1}, d.width, d.height);
      if (r.Empty()) return;
      d.ClearRect(r, color);
      d.tiles.MarkDrawn(r.left, r.top, r.right, r.bottom, DrawnLight::Set(color));
    });
    return;
  }
  TextureSurface& t = d.Texture(target);
  ForEachCircleRow(x, y, radius, t.side,
                   [&](int row, int x0, int x1) { Impl::FillTexelRow(t, row, x0, x1, color); });
  t.dirty = true;
}

void GlDevice::SetTextStyle(Surface target, TextStyle style) {
  if (target == Surface::kBackBuffer)
    impl_->backStyle = style;
  else
    impl_->Texture(target).style = style;
}

void GlDevice::DrawText(Surface target, int x, int y, std::string_view utf8) {
  Impl& d = *impl_;
  if (utf8.empty()) return;
  d.Flush();
  if (target != Surface::kBackBuffer) {
    TextureSurface& t = d.Texture(target);
    const GlyphMask mask = d.glyphs->Render(utf8, t.style.scale);
    const int left = x - mask.originX, top = y - mask.originY;
    for (int j = 0; j < mask.height; ++j)
      for (int i = 0; i < mask.width; ++i)
        if (mask.At(i, j)) Impl::FillTexelRow(t, top + j, left + i, left + i + 1, t.style.colour);
    t.dirty = true;
    return;
  }
  if (d.Unseen()) return;
  d.MakeCurrent();
  const CachedText& text = d.Glyphs(utf8, d.backStyle.scale);
  d.BindTarget(d.BackTarget(), d.width, d.height);
  // Premultiplied glyphs: coverage 1 replaces, 0 leaves the pixel as it was.
  d.gl.glEnable(GL_BLEND);
  d.gl.glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  d.UseProgram(d.textured, d.width, d.height);
  d.gl.glBindTexture(GL_TEXTURE_2D, text.id);
  const auto x0 = static_cast<float>(x - text.originX);
  const auto y0 = static_cast<float>(y - text.originY);
  Vertex v[4];
  Impl::Box(v, x0, y0, x0 + static_cast<float>(text.width), y0 + static_cast<float>(text.height),
            0xFF000000u | d.backStyle.colour, 0, 0, 1, 1);
  d.Submit(v, 1);
  d.tiles.MarkDrawn(v, DrawnLight::Mix(d.backStyle.colour));
}

// Measured on the glyphs DrawText then draws from the cache. Nothing is drawn while the window
// is unseen, so no size matters then.
TextExtent GlDevice::MeasureText(std::string_view utf8) {
  Impl& d = *impl_;
  if (utf8.empty() || d.Unseen()) return {};
  d.MakeCurrent();
  const CachedText& text = d.Glyphs(utf8, d.backStyle.scale);
  return {text.width, text.height};
}

void GlDevice::SetBlendMode(BlendMode mode) {
  Impl& d = *impl_;
  DestinationFactor(mode);  // refuses a mode it does not know before anything changes
  d.SetQuadState(mode, d.bound);
}

void GlDevice::SetMagnificationFilter(TextureFilter filter) {
  Impl& d = *impl_;
  const GLint magnification = MagnificationOf(filter);
  if (magnification == d.magnification) return;
  d.Flush();
  d.magnification = magnification;
}

void GlDevice::SetTexture(Surface texture) {
  Impl& d = *impl_;
  d.SetQuadState(d.blendMode, &d.Texture(texture));
}

void GlDevice::ClearTexture() {
  Impl& d = *impl_;
  d.SetQuadState(d.blendMode, nullptr);
}

void GlDevice::DrawQuad(const Vertex (&quad)[4]) {
  Impl& d = *impl_;
  d.Queue(quad);
  d.tiles.MarkDrawn(quad, DrawnLight::OfQuad(quad, d.blendMode));
}

// Each run of tiles that can still change gets a Mixing quad of black from its corner (left,
// top) to (right, bottom): a pixel's fragment there is the one a quad over all of BackBuffer
// gives it. Under the caller's own mode and texture (the composition's) the runs go out in one
// draw call with the quads that follow.
void GlDevice::FadeBackBuffer(std::uint8_t alpha) {
  Impl& d = *impl_;
  const BlendMode mode = d.blendMode;
  TextureSurface* const texture = d.bound;
  d.SetQuadState(BlendMode::kMixing, nullptr);
  const std::uint32_t black = std::uint32_t{alpha} << 24;
  d.tiles.Fade(alpha, [&](int left, int top, int right, int bottom) {
    Vertex run[4];
    Impl::Box(run, static_cast<float>(left), static_cast<float>(top), static_cast<float>(right),
              static_cast<float>(bottom), black, 0, 0, 1, 1);
    d.Queue(run);
  });
  d.SetQuadState(mode, texture);
}

void GlDevice::LoadImage(Surface texture, const ArgbImage& image) {
  Impl& d = *impl_;
  TextureSurface& t = d.Texture(texture);
  d.Flush();
  const int w = std::min(image.width, t.side), h = std::min(image.height, t.side);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      t.texels[static_cast<std::size_t>(y) * static_cast<std::size_t>(t.side) +
               static_cast<std::size_t>(x)] = RgbxWord(image.At(x, y));
  t.dirty = true;
}

ArgbImage GlDevice::ReadBack(Surface surface) {
  Impl& d = *impl_;
  d.Flush();
  if (surface == Surface::kBackBuffer) return d.ReadFramebuffer(d.BackTarget());
  const TextureSurface& t = d.Texture(surface);
  ArgbImage image(t.side, t.side);
  std::transform(t.texels.begin(), t.texels.end(), image.pixels.begin(), ArgbOfRgbx);
  return image;
}

ArgbImage GlDevice::ReadScreen() {
  Impl& d = *impl_;
  if (d.context->IsWindow()) throw std::logic_error("ReadScreen is for off-screen devices");
  return d.ReadFramebuffer(d.screenFbo);
}

void GlDevice::Finish() {
  Impl& d = *impl_;
  d.Flush();
  d.MakeCurrent();
  d.gl.glFinish();
}

void GlDevice::MirrorTo(std::vector<MirrorTarget*> targets) { impl_->mirrors = std::move(targets); }

}  // namespace lv
