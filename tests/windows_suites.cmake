# The suites of the layers without a toolkit, cross-built for Windows and run under Wine
# (the toolchain's CMAKE_CROSSCOMPILING_EMULATOR), each labelled with its executable's name
# as in the Linux build; and the Windows host's own.
add_library(lumivane_test_support INTERFACE)
target_include_directories(lumivane_test_support INTERFACE ${CMAKE_CURRENT_SOURCE_DIR})

function(lumivane_test name)
  # WINDOWLESS: taken for the Linux build's sake; every suite here is windowless.
  cmake_parse_arguments(T "WINDOWLESS" "" "SOURCES;LIBS;PROPERTIES" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} lumivane_test_support GTest::gtest GTest::gmock
    GTest::gtest_main)
  # Listing the tests starts Wine: at test time, not in every build.
  gtest_discover_tests(${name} NO_PRETTY_VALUES DISCOVERY_TIMEOUT 120 DISCOVERY_MODE PRE_TEST
    PROPERTIES TIMEOUT 600 LABELS ${name} ${T_PROPERTIES})
endfunction()

foreach(area core bursts motion render startup windows)
  add_subdirectory(${area})
endforeach()
