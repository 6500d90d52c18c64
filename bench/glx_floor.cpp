// The floor for the CPU scripts: the least an OpenGL screen saver can cost on this X server. A
// window over the whole screen, cleared to black and swapped every 30 ms (the saver's default
// tick), nothing else drawn; runs until it is killed. Mesa's llvmpipe does the same present as
// for the saver, so what the saver costs above this is its own drawing.
//
//   glx_floor        (on $DISPLAY)
#include <GL/gl.h>
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <time.h>

#include <cstdio>

int main() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fputs("glx_floor: cannot open the display\n", stderr);
    return 1;
  }
  const int screen = DefaultScreen(display);
  int attributes[] = {
      GLX_RGBA, GLX_DOUBLEBUFFER, GLX_RED_SIZE, 8, GLX_GREEN_SIZE, 8, GLX_BLUE_SIZE, 8, None};
  XVisualInfo* visual = glXChooseVisual(display, screen, attributes);
  if (!visual) {
    std::fputs("glx_floor: no double-buffered RGB visual\n", stderr);
    return 1;
  }
  const Window root = RootWindow(display, screen);
  XSetWindowAttributes set{};
  set.colormap = XCreateColormap(display, root, visual->visual, AllocNone);
  set.override_redirect = True;
  const Window window =
      XCreateWindow(display, root, 0, 0, static_cast<unsigned>(DisplayWidth(display, screen)),
                    static_cast<unsigned>(DisplayHeight(display, screen)), 0, visual->depth,
                    InputOutput, visual->visual, CWColormap | CWOverrideRedirect, &set);
  XMapWindow(display, window);
  GLXContext context = glXCreateContext(display, visual, nullptr, True);
  glXMakeCurrent(display, window, context);
  glClearColor(0, 0, 0, 1);
  const timespec tick{0, 30'000'000};
  for (;;) {
    glClear(GL_COLOR_BUFFER_BIT);
    glXSwapBuffers(display, window);
    nanosleep(&tick, nullptr);
  }
}
