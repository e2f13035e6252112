# Both Windows builds run their programs under Wine (scripts/wine-run is the emulator), at build
# time (the database packer) and at test time.
get_filename_component(ZERLA_SOURCE_ROOT ${CMAKE_CURRENT_LIST_DIR} DIRECTORY)
set(CMAKE_CROSSCOMPILING_EMULATOR ${ZERLA_SOURCE_ROOT}/scripts/wine-run)
# The test cases of a test program are listed when ctest runs, not after each link.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
