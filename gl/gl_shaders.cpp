/*
 * Builds a solid-colour and a textured program from one shared vertex shader and a fragment shader
 * each. Both go through Link, which compiles the two stages, ties the attributes to fixed slots,
 * links and looks up the uniforms, so one vertex layout can feed either program. The GlFunctions
 * passed in must already be resolved and its context current. Failure to create, compile or link
 * throws GraphicsError.
 */
#include "gl/gl_shaders.h"

#include <string>

#include "base/errors.h"

namespace lv {
namespace {

// The colour arrives as the four bytes of 0xAARRGGBB in memory order (B, G, R, A on the
// little-endian hosts we build for), hence the swizzle.
constexpr const char* kVertexSource = R"(
attribute vec2 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform vec4 u_toClip;
varying vec4 v_color;
varying vec2 v_texCoord;
void main() {
  v_color = a_color.zyxw;
  v_texCoord = a_texCoord;
  gl_Position = vec4(a_position * u_toClip.xy + u_toClip.zw, 0.0, 1.0);
}
)";

// OpenGL ES gives fragment shaders no default float precision, so Link puts this ahead of each
// fragment source. Desktop OpenGL does not define GL_ES and skips it.
constexpr const char* kPrecision = R"(
#ifdef GL_ES
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
#endif
)";

constexpr const char* kSolidFragment = R"(
varying vec4 v_color;
varying vec2 v_texCoord;
void main() { gl_FragColor = v_color; }
)";

constexpr const char* kTexturedFragment = R"(
uniform sampler2D u_texture;
varying vec4 v_color;
varying vec2 v_texCoord;
void main() { gl_FragColor = texture2D(u_texture, v_texCoord) * v_color; }
)";

GLuint Compile(GlFunctions& gl, GLenum type, const char* name, const std::string& source) {
  const GLuint shader = gl.glCreateShader(type);
  if (shader == 0) throw GraphicsError(std::string("cannot create the ") + name + " shader");
  const char* text = source.c_str();
  // The null length array means the text is null-terminated. OpenGL copies it, so source need not
  // outlive the call.
  gl.glShaderSource(shader, 1, &text, nullptr);
  gl.glCompileShader(shader);
  GLint ok = GL_FALSE;
  gl.glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    char log[1024] = {};
    // The log has to be read before the shader is deleted, as it goes with it.
    gl.glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    gl.glDeleteShader(shader);
    throw GraphicsError(std::string("the ") + name + " shader does not compile: " + log);
  }
  return shader;
}

GlProgram Link(GlFunctions& gl, const char* name, const char* fragment) {
  const GLuint vs = Compile(gl, GL_VERTEX_SHADER, "vertex", kVertexSource);
  const GLuint fs = Compile(gl, GL_FRAGMENT_SHADER, name, std::string(kPrecision) + fragment);
  GlProgram p;
  p.id = gl.glCreateProgram();
  if (p.id == 0) throw GraphicsError(std::string("cannot create the ") + name + " program");
  gl.glAttachShader(p.id, vs);
  gl.glAttachShader(p.id, fs);
  // Attribute bindings take effect at the next link, so these must stay ahead of glLinkProgram.
  gl.glBindAttribLocation(p.id, kAttribPosition, "a_position");
  gl.glBindAttribLocation(p.id, kAttribColor, "a_color");
  gl.glBindAttribLocation(p.id, kAttribTexCoord, "a_texCoord");
  gl.glLinkProgram(p.id);
  // The program keeps what it needs; the shader objects go with the program.
  gl.glDeleteShader(vs);
  gl.glDeleteShader(fs);
  GLint ok = GL_FALSE;
  gl.glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    char log[1024] = {};
    gl.glGetProgramInfoLog(p.id, sizeof log, nullptr, log);
    throw GraphicsError(std::string("the ") + name + " program does not link: " + log);
  }
  // The shader scales by xy and then adds zw: with x = 0.0025 and z = -1, position 400 lands on
  // clip coordinate 0.
  p.toClip = gl.glGetUniformLocation(p.id, "u_toClip");
  // The solid program has no u_texture, so its sampler is -1, a location glUniform1i silently
  // ignores.
  p.sampler = gl.glGetUniformLocation(p.id, "u_texture");
  return p;
}

}  // namespace

GlProgram BuildSolidProgram(GlFunctions& gl) { return Link(gl, "solid", kSolidFragment); }

GlProgram BuildTexturedProgram(GlFunctions& gl) { return Link(gl, "textured", kTexturedFragment); }

}  // namespace lv
