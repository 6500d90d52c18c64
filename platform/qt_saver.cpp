#include "platform/qt_saver.h"

#include <cstdio>
#include <cstdlib>

namespace lv {

// Placeholder until the OpenGL saver window exists: says so and ends.
void RunSaver() {
  std::fputs("lumivane: the saver window is not built yet\n", stderr);
  std::exit(1);
}

}  // namespace lv
