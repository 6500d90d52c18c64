/*
 * Matches only the start of the driver's renderer string, so text after the name is ignored; no
 * glGetString or no string gives false.
 */
#include "gl/software_renderer.h"

#include <GL/gl.h>

#include <cstring>

namespace lv {

bool DrawsInSoftware(GlContext& context) {
  const auto getString =
      reinterpret_cast<const GLubyte* (*)(GLenum)>(context.ProcAddress("glGetString"));
  const auto* renderer =
      getString ? reinterpret_cast<const char*>(getString(GL_RENDERER)) : nullptr;
  return renderer &&
         (std::strncmp(renderer, "llvmpipe", 8) == 0 || std::strncmp(renderer, "softpipe", 8) == 0);
}

}  // namespace lv
