# The 32-bit Windows programs that ship (build-windows/bin/). This machine's Wine cannot run 32-bit
# programs, so this build has no emulator: the suite runs on the x86_64 build of the same sources.
set(CMAKE_SYSTEM_PROCESSOR x86)
set(ZERLA_MINGW_HOST i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
