/*
 * Walks the targets in order and, for each that takes a frame, binds it, blits the lead's image
 * into it and presents it before the next. The GL functions are looked up at the first copy and
 * kept in a function-local static, so a call where no target takes a frame resolves nothing. An
 * exception ends the walk, leaving later targets without this frame.
 */
#include "gl/mirror_present.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include "base/errors.h"
#include "render/fitted_copy.h"

namespace lv {

namespace {

struct CopyFunctions {
  PFNGLBLITFRAMEBUFFERPROC blit;
  PFNGLBINDFRAMEBUFFERPROC bindFramebuffer;
  decltype(&::glClear) clear;
  decltype(&::glClearColor) clearColor;
  decltype(&::glColorMask) colorMask;
};

template <class Function>
Function Resolve(GlContext& context, const char* name) {
  return reinterpret_cast<Function>(context.ProcAddress(name));
}

CopyFunctions ResolveCopy(GlContext& context) {
  const CopyFunctions gl{Resolve<PFNGLBLITFRAMEBUFFERPROC>(context, "glBlitFramebuffer"),
                         Resolve<PFNGLBINDFRAMEBUFFERPROC>(context, "glBindFramebuffer"),
                         Resolve<decltype(&::glClear)>(context, "glClear"),
                         Resolve<decltype(&::glClearColor)>(context, "glClearColor"),
                         Resolve<decltype(&::glColorMask)>(context, "glColorMask")};
  // Thrown while kGl is being initialised, this leaves it unset, so the next copy looks the
  // functions up again.
  if (!gl.blit || !gl.bindFramebuffer || !gl.clear || !gl.clearColor || !gl.colorMask)
    throw GraphicsError("the OpenGL driver cannot copy between windows (no glBlitFramebuffer)");
  return gl;
}

}  // namespace

void CopyToMirrors(GlContext& context, const std::vector<MirrorTarget*>& targets) {
  const PixelSize lead = context.WindowPixels();
  for (MirrorTarget* target : targets) {
    if (!target->TakesFrame()) continue;
    target->BindForCopy();
    // Resolved on the context current now: one driver serves the lead and its mirrors.
    static const CopyFunctions kGl = ResolveCopy(context);
    // Drawn on the target, read from the lead: the default framebuffer stands for both.
    kGl.bindFramebuffer(GL_FRAMEBUFFER, 0);
    const PixelSize to = target->Pixels();
    const FittedCopy fit = FitCopy(lead.width, lead.height, to.width, to.height);
    // A 1920 x 1080 lead centred on a 1920 x 1200 target lands at (0, 60); the blit misses 60 rows
    // above and below, so the clear must come first.
    if (fit != FittedCopy{0, 0, to.width, to.height}) {
      // The device writes no alpha; the bars are opaque black.
      kGl.colorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
      kGl.clearColor(0, 0, 0, 1);
      kGl.clear(GL_COLOR_BUFFER_BIT);
      kGl.colorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
    }
    // At equal size each pixel maps to one pixel, so nearest copies it exactly; only a scaled copy
    // needs blending.
    const bool same = fit.width == lead.width && fit.height == lead.height;
    kGl.blit(0, 0, lead.width, lead.height, fit.x, fit.y, fit.x + fit.width, fit.y + fit.height,
             GL_COLOR_BUFFER_BIT, same ? GL_NEAREST : GL_LINEAR);
    target->Present();
  }
}

}  // namespace lv
