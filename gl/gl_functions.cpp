/*
 * Fills a GlFunctions table with entry points looked up by name through a GlContext, then checks
 * that the driver offers shaders and framebuffer objects. The lookups come first because the
 * checks call glGetString through the table itself. A missing function or a failed check throws
 * GraphicsError, which can leave the table partly filled, so use it only after Resolve returns.
 */
#include "gl/gl_functions.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "base/errors.h"

namespace lv {

namespace {

// Function is deduced from the slot, so the address is cast to the type the member declares.
template <class Function>
void Load(GlContext& context, const char* name, Function& slot) {
  slot = reinterpret_cast<Function>(context.ProcAddress(name));
  if (!slot) throw GraphicsError(std::string("the OpenGL driver has no ") + name);
}

// "4.5 (Compatibility Profile) Mesa ..." or "OpenGL ES 3.2 Mesa ...": major * 10 + minor, and
// whether it is OpenGL ES.
int Version(const char* text, bool& es) {
  constexpr const char* kEs = "OpenGL ES ";
  es = std::strncmp(text, kEs, std::strlen(kEs)) == 0;
  int major = 0, minor = 0;
  // Parsing stops after the minor number: "4.5 (Compatibility Profile)" gives 45. Text without two
  // numbers gives 0, which Resolve rejects as below 20.
  if (std::sscanf(es ? text + std::strlen(kEs) : text, "%d.%d", &major, &minor) != 2) return 0;
  return major * 10 + minor;
}

}  // namespace

void GlFunctions::Resolve(GlContext& context) {
#define LV_LOAD(name) Load(context, #name, name)
  LV_LOAD(glBindTexture);
  LV_LOAD(glBlendFunc);
  LV_LOAD(glClear);
  LV_LOAD(glClearColor);
  LV_LOAD(glColorMask);
  LV_LOAD(glCopyTexSubImage2D);
  LV_LOAD(glCullFace);
  LV_LOAD(glDeleteTextures);
  LV_LOAD(glDisable);
  LV_LOAD(glDrawElements);
  LV_LOAD(glEnable);
  LV_LOAD(glFinish);
  LV_LOAD(glFrontFace);
  LV_LOAD(glGenTextures);
  LV_LOAD(glGetError);
  LV_LOAD(glGetIntegerv);
  LV_LOAD(glGetString);
  LV_LOAD(glPixelStorei);
  LV_LOAD(glReadPixels);
  LV_LOAD(glScissor);
  LV_LOAD(glTexImage2D);
  LV_LOAD(glTexParameteri);
  LV_LOAD(glTexSubImage2D);
  LV_LOAD(glViewport);
  LV_LOAD(glActiveTexture);
  LV_LOAD(glAttachShader);
  LV_LOAD(glBindAttribLocation);
  LV_LOAD(glBindBuffer);
  LV_LOAD(glBindFramebuffer);
  LV_LOAD(glBufferData);
  LV_LOAD(glCheckFramebufferStatus);
  LV_LOAD(glCompileShader);
  LV_LOAD(glCreateProgram);
  LV_LOAD(glCreateShader);
  LV_LOAD(glDeleteFramebuffers);
  LV_LOAD(glDeleteShader);
  LV_LOAD(glEnableVertexAttribArray);
  LV_LOAD(glFramebufferTexture2D);
  LV_LOAD(glGenBuffers);
  LV_LOAD(glGenFramebuffers);
  LV_LOAD(glGetProgramInfoLog);
  LV_LOAD(glGetProgramiv);
  LV_LOAD(glGetShaderInfoLog);
  LV_LOAD(glGetShaderiv);
  LV_LOAD(glGetUniformLocation);
  LV_LOAD(glLinkProgram);
  LV_LOAD(glShaderSource);
  LV_LOAD(glUniform1f);
  LV_LOAD(glUniform1i);
  LV_LOAD(glUniform4f);
  LV_LOAD(glUseProgram);
  LV_LOAD(glVertexAttribPointer);
#undef LV_LOAD
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  bool es = false;
  // A null version string becomes an empty one, since strncmp and sscanf must not get null.
  const int number = Version(version ? version : "", es);
  if (number < 20) throw GraphicsError("the OpenGL driver has no shaders");
  const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  // Only desktop versions 20 to 29 need the extension; 30 and up, or OpenGL ES, pass without
  // reading the string, which is null in a core profile.
  if (!es && number < 30 && !(extensions && std::strstr(extensions, "GL_ARB_framebuffer_object")))
    throw GraphicsError("the OpenGL driver has no framebuffer objects");
}

}  // namespace lv
