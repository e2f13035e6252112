# The 64-bit Windows build of the same sources, on which the whole suite runs under Wine
# (scripts/wine-run is the emulator: programs built here run at build and test time).
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(ZERLA_MINGW_HOST x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)

get_filename_component(ZERLA_SOURCE_ROOT ${CMAKE_CURRENT_LIST_DIR} DIRECTORY)
set(CMAKE_CROSSCOMPILING_EMULATOR ${ZERLA_SOURCE_ROOT}/scripts/wine-run)
# The test cases of a test program are listed when ctest runs, not after each link.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
