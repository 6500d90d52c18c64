// The two small GLSL programs the OpenGL device draws with, written for the common subset of
// GLSL ES 1.00 and GLSL 1.10 so that one source serves GL 2.1 and OpenGL ES 2.0 drivers.
// Both take the device's vertex record as is (see gl_device.cpp for the layout) and place
// pixel coordinates with a scale and offset uniform. Needs a current context.
#pragma once

#include <QOpenGLFunctions>

namespace lv {

// Attribute slots, bound before linking so both programs share one vertex layout.
inline constexpr GLuint kAttribPosition = 0;
inline constexpr GLuint kAttribColor = 1;
inline constexpr GLuint kAttribTexCoord = 2;

struct GlProgram {
  GLuint id = 0;
  GLint toClip = -1;   // vec4: clip = pixel * xy + zw
  GLint sampler = -1;  // textured only
};

// Vertex colour alone: the quads drawn with no texture bound.
GlProgram BuildSolidProgram(QOpenGLFunctions& gl);
// Texture colour x vertex colour, texture alpha x vertex alpha.
GlProgram BuildTexturedProgram(QOpenGLFunctions& gl);

}  // namespace lv
