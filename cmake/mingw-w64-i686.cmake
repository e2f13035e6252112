# The 32-bit Windows programs that ship (build-windows/bin/). scripts/wine-run is the emulator, which
# runs them with 32-bit Wine: on a machine that cannot run 32-bit code only the programs themselves
# are built here (scripts/test-windows), and the suite runs on the x86_64 build of the same sources.
set(CMAKE_SYSTEM_PROCESSOR x86)
set(ZERLA_MINGW_HOST i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-wine.cmake)
