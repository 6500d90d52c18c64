# The cross-built Windows program (lumivane.scr) and the suites of the layers it is made of.
# Qt is not there: the layers below the hosts need none, and the Windows host speaks Win32.
# GCC 12's -Wrestrict misreads std::string's concatenation inlined into MinGW's memcpy (a
# known false alarm of that release); nothing of ours is behind it.
target_compile_options(lumivane_warnings INTERFACE -Wno-restrict)

foreach(layer base settings interfaces sim render gl shows options windows app)
  add_subdirectory(${layer})
endforeach()
add_subdirectory(tools/common)
add_subdirectory(tools/sim)

# GoogleTest from Debian's sources (libgtest-dev ships them), built for Windows.
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)

enable_testing()
add_subdirectory(tests)
