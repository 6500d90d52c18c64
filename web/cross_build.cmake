# The build for the web (the `web` preset: Debian's emscripten, node as the emulator): the layers
# that need no window, their suites run under node, lumivane-sim, and the page. Qt, the X11 and
# Wayland hosts and the options dialog have no place in a browser, so the top level hands over
# to this file instead of adding them.
foreach(layer base settings interfaces sim render gl shows)
  add_subdirectory(${layer})
endforeach()
add_subdirectory(tools/common)
add_subdirectory(tools/sim)

# GoogleTest has no emscripten build in Debian: it is built here from Debian's sources
# (package googletest). Node runs one thread, so it is built without pthreads.
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

add_subdirectory(web)
enable_testing()
add_subdirectory(web/tests)
