// The OpenGL functions the device calls, resolved once through its context (gl/gl_context.h)
// instead of linked: the same calls then reach whichever driver made the context (GLX under
// Qt, EGL on Wayland). The members carry the functions' own names, so a call reads as the
// OpenGL call it is: gl.glClear(GL_COLOR_BUFFER_BIT).
#pragma once

#include <GL/gl.h>
#include <GL/glext.h>

#include "gl/gl_context.h"

namespace lv {

struct GlFunctions {
  // OpenGL 1.1, which every driver has.
  decltype(&::glBindTexture) glBindTexture = nullptr;
  decltype(&::glBlendFunc) glBlendFunc = nullptr;
  decltype(&::glClear) glClear = nullptr;
  decltype(&::glClearColor) glClearColor = nullptr;
  decltype(&::glColorMask) glColorMask = nullptr;
  decltype(&::glCopyTexSubImage2D) glCopyTexSubImage2D = nullptr;
  decltype(&::glCullFace) glCullFace = nullptr;
  decltype(&::glDeleteTextures) glDeleteTextures = nullptr;
  decltype(&::glDisable) glDisable = nullptr;
  decltype(&::glDrawElements) glDrawElements = nullptr;
  decltype(&::glEnable) glEnable = nullptr;
  decltype(&::glFinish) glFinish = nullptr;
  decltype(&::glFrontFace) glFrontFace = nullptr;
  decltype(&::glGenTextures) glGenTextures = nullptr;
  decltype(&::glGetError) glGetError = nullptr;
  decltype(&::glGetIntegerv) glGetIntegerv = nullptr;
  decltype(&::glGetString) glGetString = nullptr;
  decltype(&::glPixelStorei) glPixelStorei = nullptr;
  decltype(&::glReadPixels) glReadPixels = nullptr;
  decltype(&::glScissor) glScissor = nullptr;
  decltype(&::glTexImage2D) glTexImage2D = nullptr;
  decltype(&::glTexParameteri) glTexParameteri = nullptr;
  decltype(&::glTexSubImage2D) glTexSubImage2D = nullptr;
  decltype(&::glViewport) glViewport = nullptr;
  // OpenGL 1.3 to 2.0 and framebuffer objects (OpenGL 3.0, OpenGL ES 2.0).
  PFNGLACTIVETEXTUREPROC glActiveTexture = nullptr;
  PFNGLATTACHSHADERPROC glAttachShader = nullptr;
  PFNGLBINDATTRIBLOCATIONPROC glBindAttribLocation = nullptr;
  PFNGLBINDBUFFERPROC glBindBuffer = nullptr;
  PFNGLBINDFRAMEBUFFERPROC glBindFramebuffer = nullptr;
  PFNGLBUFFERDATAPROC glBufferData = nullptr;
  PFNGLCHECKFRAMEBUFFERSTATUSPROC glCheckFramebufferStatus = nullptr;
  PFNGLCOMPILESHADERPROC glCompileShader = nullptr;
  PFNGLCREATEPROGRAMPROC glCreateProgram = nullptr;
  PFNGLCREATESHADERPROC glCreateShader = nullptr;
  PFNGLDELETEFRAMEBUFFERSPROC glDeleteFramebuffers = nullptr;
  PFNGLDELETESHADERPROC glDeleteShader = nullptr;
  PFNGLENABLEVERTEXATTRIBARRAYPROC glEnableVertexAttribArray = nullptr;
  PFNGLFRAMEBUFFERTEXTURE2DPROC glFramebufferTexture2D = nullptr;
  PFNGLGENBUFFERSPROC glGenBuffers = nullptr;
  PFNGLGENFRAMEBUFFERSPROC glGenFramebuffers = nullptr;
  PFNGLGETPROGRAMINFOLOGPROC glGetProgramInfoLog = nullptr;
  PFNGLGETPROGRAMIVPROC glGetProgramiv = nullptr;
  PFNGLGETSHADERINFOLOGPROC glGetShaderInfoLog = nullptr;
  PFNGLGETSHADERIVPROC glGetShaderiv = nullptr;
  PFNGLGETUNIFORMLOCATIONPROC glGetUniformLocation = nullptr;
  PFNGLLINKPROGRAMPROC glLinkProgram = nullptr;
  PFNGLSHADERSOURCEPROC glShaderSource = nullptr;
  PFNGLUNIFORM1FPROC glUniform1f = nullptr;
  PFNGLUNIFORM1IPROC glUniform1i = nullptr;
  PFNGLUNIFORM4FPROC glUniform4f = nullptr;
  PFNGLUSEPROGRAMPROC glUseProgram = nullptr;
  PFNGLVERTEXATTRIBPOINTERPROC glVertexAttribPointer = nullptr;

  // Every function from the current context; throws GraphicsError when the driver lacks one,
  // or has no shaders or framebuffer objects.
  void Resolve(GlContext& context);
};

}  // namespace lv
